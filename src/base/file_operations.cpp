/*
 * Forwards file changes to the POSIX calls through one replaceable object. ActiveFileOperations
 * picks the installed object on each call, or the shared POSIX one when the pointer is null.
 * Nested scopes form a stack, each holding the pointer it replaced.
 */
#include "base/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace base {

namespace {

FileOperations& PosixOperations() {
  static FileOperations posix;
  return posix;
}

// The one mutable global of the seam: null means the POSIX operations.
FileOperations* active = nullptr;

}  // namespace

ssize_t FileOperations::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

ssize_t FileOperations::PWrite(int fd, const void* data, std::size_t size, off_t offset) {
  return ::pwrite(fd, data, size, offset);
}

int FileOperations::FSync(int fd) { return ::fsync(fd); }

int FileOperations::FDataSync(int fd) { return ::fdatasync(fd); }

int FileOperations::Close(int fd) { return ::close(fd); }

int FileOperations::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileOperations::RenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL is how a file system without this flag answers; other errors, EEXIST among them, go to
  // the caller.
  if (errno != EINVAL) return -1;
  // link fails when the target exists, so it does not replace either. Until the unlink both names
  // lead to the same file.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

FileOperations& ActiveFileOperations() { return active != nullptr ? *active : PosixOperations(); }

ScopedFileOperations::ScopedFileOperations(FileOperations& operations)
    : previous_(std::exchange(active, &operations)) {}

// Scopes must end in the reverse order of their start, or an ended one's operations become active
// again.
ScopedFileOperations::~ScopedFileOperations() { active = previous_; }

}  // namespace base
