#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "base/unique_fd.h"

namespace base {

// A file replaced so that a crash or a failure never leaves it half written:
// the new content goes to a hidden temporary file beside the target
// (".NAME.XXXXXX"), is made durable (fsync), and only then is renamed to the
// target's name; the directory is synced after the rename. Every write,
// fsync, close and rename goes through ActiveFileOperations.

// The failure of a step; it names the file being replaced, never the
// directory or the temporary.
class ReplaceError : public std::system_error {
 public:
  ReplaceError(int error, const std::string& file);
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// What a rename does with a file that already has the target's name.
enum class Existing { kReplace, kKeep };

// mode as a file created with it gets it under the process's umask.
mode_t NewFileMode(mode_t mode = 0666);

// The new content of one file, waiting under its temporary name. A
// replacement not placed is removed at the end of its scope.
class AtomicReplacement {
 public:
  // Creates the temporary beside directory/name with exactly this mode.
  // Throws ReplaceError.
  AtomicReplacement(const std::filesystem::path& directory, std::string name, mode_t mode);
  ~AtomicReplacement();
  AtomicReplacement(const AtomicReplacement&) = delete;
  AtomicReplacement& operator=(const AtomicReplacement&) = delete;

  // Appends bytes, short writes and EINTR retried. It never throws, so that
  // a writer that must not (a C library's callback) can feed it: false after
  // a failed write, and the failure is thrown by Sync.
  bool Write(std::string_view bytes);
  // Asks the system to start writing the content out now, so that the
  // Syncs of several replacements overlap instead of each waiting for its
  // own disk writes in turn. Only a hint: Sync still makes it durable and
  // reports any failure.
  void StartWriteback();
  // Makes the content durable and closes the temporary. Throws the failure
  // of a Write or of the sync.
  void Sync();
  // The temporary, for reading the content back before it is placed.
  const std::filesystem::path& TemporaryPath() const { return temporary_; }

  // Pre: Sync. Renames the temporary to the target's name; with kKeep the
  // result is false when that name is taken, and the replacement stays for
  // another name. The rename is durable once the directory is synced
  // (SyncDirectory), which the caller does after its last rename.
  bool Place(Existing existing);
  // As Place, under another name: a file whose name is chosen only when it
  // is placed (the next free number, say).
  bool PlaceAs(std::string name, Existing existing);

 private:
  [[noreturn]] void Fail(int error) const;

  std::filesystem::path directory_;
  std::string name_;
  std::filesystem::path temporary_;
  UniqueFd fd_;
  int writeError_ = 0;
  bool placed_ = false;
};

// Makes the renames in directory durable; a failure names file, the file
// whose replacement it completes.
void SyncDirectory(const std::filesystem::path& directory, const std::string& file);

// One file of a directory with its new content.
struct FileContent {
  std::string_view name;
  std::string_view bytes;
};

// Replaces files of a directory, each whole or not at all: every temporary
// is written (and its writeback started) before the first is synced, and
// synced before the first rename, so that a failure before
// the renames leaves every old file as it was; the renames then follow one
// at a time, and one that fails leaves those before it done. A file that is a symbolic link is
// replaced where the link leads, beside its target, and the link stays; a
// link of another account's (MayFollowLink) fails with EPERM. The
// replacements get the old files' modes, or a new file's mode where there
// was none; a directory in a target's place fails before anything is
// renamed. Each directory is synced once after the renames. A failure names
// the file by its name in the directory.
void ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files);

// Removes the temporaries of the named files that a killed run left beside
// them (beside a link's target for a link). Pre: no other process replaces
// these files now.
void RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names);

}  // namespace base
