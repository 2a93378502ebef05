#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace testing_support {

// Every entry of a directory with its bytes, inode and modification time in
// nanoseconds: equal states mean nothing was written, replaced, made or
// removed there, not even with the same bytes.
using DirectoryState = std::map<std::string, std::string>;

inline DirectoryState StateOf(const std::filesystem::path& directory) {
  DirectoryState state;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::ostringstream description;
    description << "inode " << status.st_ino << " modified " << status.st_mtim.tv_sec << "." << status.st_mtim.tv_nsec
                << " mode " << status.st_mode << ": ";
    if (S_ISREG(status.st_mode)) {
      std::ifstream in(entry.path(), std::ios::binary);
      description << std::string(std::istreambuf_iterator<char>(in), {});
    }
    state[entry.path().filename().string()] = description.str();
  }
  return state;
}

}  // namespace testing_support
