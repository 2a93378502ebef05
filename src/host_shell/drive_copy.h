#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_replace.h"

namespace host_shell {

// What failed in the copy of a file, and the errno of it (0 for a copy
// that was written but read back different).
struct CopyFailure {
  enum class Step { kRead, kWrite, kCompare };
  Step step;
  int error = 0;
};

// The name a directory has for a file: the same name, or the one that
// differs only in case (a FAT stick shows SPEISEN1.DAT); nothing when it
// has none.
std::optional<std::string> NameIn(const std::filesystem::path& directory, const std::string& name);

// Files of a directory copied into another all or none, so that a medium
// that fills up or is pulled in the middle leaves the previous files whole
// (the backup onto a drive, the copy back from it): each copy goes to a
// temporary beside its target, is made durable, read back from the medium
// and compared; only when every copy is ready are they renamed over the old
// ones. A copy keeps the name the target directory already has for its
// file, whatever its case, so that a file is never there twice; a new file
// gets its name as given or in lower case. The temporaries not placed are
// removed at the end.
class DriveCopy {
 public:
  enum class NewName { kAsGiven, kLowerCase };
  DriveCopy(std::filesystem::path sourceDirectory, std::filesystem::path driveDirectory,
            NewName newName = NewName::kAsGiven);

  // Copies sourceDirectory/name to its temporary on the drive.
  std::optional<CopyFailure> Prepare(const std::string& name);

  // What Place did: the names of the copies renamed into place, in order,
  // and what failed, if anything: the rename of a copy over its old one, or
  // the sync of the drive's directory after the renames (failedName empty).
  struct Placement {
    std::vector<std::string> placed;
    std::optional<std::string> failedName;
    int error = 0;
  };
  // Pre: every Prepare succeeded. Renames the copies into place and makes
  // the renames durable.
  Placement Place();

 private:
  std::filesystem::path sourceDirectory_;
  std::filesystem::path driveDirectory_;
  NewName newName_;
  struct Prepared {
    std::string target;
    std::unique_ptr<base::AtomicReplacement> copy;
  };
  std::vector<Prepared> prepared_;
};

// The names of the regular files of a directory that begin with stem,
// whatever the case of either, sorted; a link counts as the file it leads
// to (a data set kept elsewhere through links is backed up too). Nothing
// when the directory cannot be read.
std::optional<std::vector<std::string>> MatchingFiles(const std::filesystem::path& directory, std::string_view stem);

// Whether two directories lie on one file system: a "drive" there is no
// backup (an empty mount point, the data directory itself).
bool OnSameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace host_shell
