#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh, empty directory for one test, removed with everything in it at
// the end of the test.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // The bytes of a file in it ("" when it does not exist) and writing one.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  // The names of the files in it, sorted.
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
