#pragma once

#include <unistd.h>

#include <utility>

#include "base/file_operations.h"

namespace base {

// Owns a file descriptor and closes it unless it was released or closed.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now through the active FileOperations; returns close's result
  // (errno is set when it is -1). The destructor's close, whose result
  // nobody reads, is a plain one.
  int Close() { return ActiveFileOperations().Close(std::exchange(fd_, -1)); }

 private:
  int fd_ = -1;
};

}  // namespace base
