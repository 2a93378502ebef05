/*
 * Creates a uniquely named directory for the object's lifetime, falling back to the system's
 * temporary directory where there is no RAM disk.
 */
#include "harness/scratch_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

std::filesystem::path Base() {
  const std::filesystem::path ramDisk = "/dev/shm";
  return std::filesystem::is_directory(ramDisk) ? ramDisk : std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDirectory::ScratchDirectory(std::string_view prefix) {
  std::string pattern = (Base() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in pattern itself, so path_ is taken from it afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fuzz
