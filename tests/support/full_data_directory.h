#pragma once

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/file_operations.h"

namespace testing_support {

// A disk full for the data directory's own files while full is set: every
// write to a file there fails with ENOSPC; a folder in it (a kept copy of
// the data) and every other directory still take their writes.
class FullDataDirectory : public base::FileOperations {
 public:
  explicit FullDataDirectory(std::filesystem::path directory) : directory_(std::move(directory)) {}
  bool full = false;
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (!full || !InDataDirectory(fd)) return FileOperations::Write(fd, data, size);
    errno = ENOSPC;
    return -1;
  }
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override {
    if (!full || !InDataDirectory(fd)) return FileOperations::PWrite(fd, data, size, offset);
    errno = ENOSPC;
    return -1;
  }

 private:
  bool InDataDirectory(int fd) const {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (::readlink(link.c_str(), path, sizeof path - 1) < 0) return false;
    return std::filesystem::path(path).parent_path() == std::filesystem::canonical(directory_);
  }
  std::filesystem::path directory_;
};

}  // namespace testing_support
