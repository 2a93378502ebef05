#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// A directory of one fuzz target's process on a RAM disk (/dev/shm where
// there is one), so that the many small writes of the inputs cost no disk;
// removed with everything in it at its end.
class ScratchDirectory {
 public:
  // The directory's name begins with prefix. Throws std::system_error.
  explicit ScratchDirectory(std::string_view prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
