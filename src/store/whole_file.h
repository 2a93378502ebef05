#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The bytes of a file as one read gave them. Their memory is not cleared
// before the read fills it: at a start every page of it is new to the
// process, and clearing would touch each page once more before the read.
class FileBytes {
 public:
  explicit FileBytes(std::size_t capacity);

  char* Data() { return bytes_.get(); }
  std::size_t Capacity() const { return capacity_; }
  // Pre: size <= Capacity().
  void SetSize(std::size_t size) { size_ = size; }
  std::string_view View() const { return {bytes_.get(), size_}; }
  operator std::string_view() const { return View(); }  // NOLINT: bytes read are text to parse

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

// The bytes of a file, or nothing when it does not exist. Any other failure,
// a directory in its place included, throws RunTimeError (100) with the name.
std::optional<FileBytes> ReadFileIfPresent(const std::string& path, const std::string& name);

}  // namespace store
