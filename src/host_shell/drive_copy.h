#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

// Files of a directory copied onto a drive all or none, so that a medium
// that fills up or is pulled in the middle leaves the previous backup
// whole: each copy goes to a temporary beside its target, is made durable,
// read back from the medium and compared; only when every copy is in place
// are they renamed over the old ones. A copy keeps the name the drive
// already has for its file, whatever its case, so that a file is never
// there twice. The temporaries not placed are removed at the end.
class DriveCopy {
 public:
  DriveCopy(std::filesystem::path sourceDirectory, std::filesystem::path driveDirectory);

  // Copies sourceDirectory/name to its temporary on the drive.
  std::optional<CopyFailure> Prepare(const std::string& name);

  // What Place did: the number of copies renamed into place, and what
  // failed, if anything: the rename of a copy over its old one, or the sync
  // of the drive's directory after the renames (failedName empty).
  struct Placement {
    int placed = 0;
    std::optional<std::string> failedName;
    int error = 0;
  };
  // Pre: every Prepare succeeded. Renames the copies into place and makes
  // the renames durable.
  Placement Place();

 private:
  std::filesystem::path sourceDirectory_;
  std::filesystem::path driveDirectory_;
  std::vector<std::unique_ptr<base::AtomicReplacement>> prepared_;
};

// Whether two directories lie on one file system: a "drive" there is no
// backup (an empty mount point, the data directory itself).
bool OnSameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace host_shell
