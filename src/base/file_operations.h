#pragma once

#include <sys/types.h>

#include <cstddef>

namespace base {

// The system calls by which the program changes a file or a directory: every
// write, pwrite, fsync, fdatasync, checked close and rename of the data files,
// the change log and the atomic replacements goes through the active
// FileOperations. The base class makes the POSIX calls; a test derives from
// it to make a chosen call fail and installs it with ScopedFileOperations.
// Each call returns what its POSIX call returns and sets errno the same way.
class FileOperations {
 public:
  virtual ~FileOperations() = default;

  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset);
  virtual int FSync(int fd);
  virtual int FDataSync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  // A rename that never replaces a file: -1 with EEXIST when `to` exists.
  // Where the file system cannot rename so, a hard link does the same.
  virtual int RenameNoReplace(const char* from, const char* to);
};

// The operations in use: the POSIX ones unless a ScopedFileOperations is
// alive.
FileOperations& ActiveFileOperations();

// Installs other operations for its lifetime and restores the previous ones
// at its end. The one process-wide pointer behind ActiveFileOperations is
// changed only here; it is meant for tests, which install it on one thread
// while no other thread changes files.
class ScopedFileOperations {
 public:
  explicit ScopedFileOperations(FileOperations& operations);
  ~ScopedFileOperations();
  ScopedFileOperations(const ScopedFileOperations&) = delete;
  ScopedFileOperations& operator=(const ScopedFileOperations&) = delete;

 private:
  FileOperations* previous_;
};

}  // namespace base
