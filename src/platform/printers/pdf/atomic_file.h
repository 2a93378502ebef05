#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::pdf {

// A file that appears whole or not at all: written under a hidden
// temporary name in its directory, synced, then renamed to its name. It is
// removed again when it was not moved into place. Throws std::system_error
// when the file cannot be made, written, synced or moved.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path directory);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False when the bytes could not all be written (the error is kept for
  // MoveTo, which then throws it).
  bool Write(std::string_view bytes);

  enum class Existing { kKeep, kReplace };
  // Syncs the file and gives it its name in the directory, then syncs the
  // directory. With kKeep a file of that name stays as it is and the result
  // is false.
  bool MoveTo(const std::string& name, Existing existing);

 private:
  std::filesystem::path directory_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int writeError_ = 0;
  bool placed_ = false;
};

}  // namespace platform::pdf
