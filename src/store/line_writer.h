#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace store {

// Composes a data text file: CP437 lines, each ended by CR LF.
class LineWriter {
 public:
  explicit LineWriter(std::size_t expectedSize = 0) { bytes_.reserve(expectedSize); }

  // The text exactly as stored, no quotes, no blanks added.
  void TextLine(std::string_view text);
  // The text, or "." for an empty one (card titles and group names).
  void TextOrDotLine(std::string_view text);
  // A decimal integer without leading zeros or blanks.
  void NumberLine(std::int64_t value);
  void PriceLine(double price);

  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace store
