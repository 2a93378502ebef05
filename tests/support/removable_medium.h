#pragma once

#include <cstddef>
#include <filesystem>

#include "base/file_operations.h"
#include "support/temp_directory.h"

namespace testing_support {

// A small file system of its own (tmpfs), mounted for one test where the
// process may mount (as root): a USB stick for the backup, on another file
// system than the test's data directory, that can fill up. Where it may
// not, Mounted() is false and Path() is an ordinary directory.
class RemovableMedium {
 public:
  explicit RemovableMedium(std::size_t bytes = 1024 * 1024);
  ~RemovableMedium();  // unmounts
  RemovableMedium(const RemovableMedium&) = delete;
  RemovableMedium& operator=(const RemovableMedium&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return directory_.Path(); }
  std::filesystem::path operator/(const std::string& name) const { return directory_ / name; }

 private:
  TempDirectory directory_;
  bool mounted_ = false;
};

// Where no medium of its own can be mounted: a medium that takes no write
// larger than room (ENOSPC), installed with base::ScopedFileOperations.
class LargeWritesRefused : public base::FileOperations {
 public:
  explicit LargeWritesRefused(std::size_t room) : room_(room) {}
  ssize_t Write(int fd, const void* data, std::size_t size) override;

 private:
  std::size_t room_;
};

// The drives of most tests are directories beside the test's data, on the
// same disk: taken for drives of their own.
inline bool NeverOnOwnDisk(const std::filesystem::path&, const std::filesystem::path&) { return false; }

}  // namespace testing_support
