#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "store/run_time_error.h"
#include "store/short_text.h"

namespace store {

// Reads a data text file line by line from its bytes. A line ends at CR LF,
// a lone LF or a lone CR; a Ctrl-Z byte ends the file, as DOS editors leave
// one. Every fault throws RunTimeError naming the file and the line: a file
// that ends before the line asked for (100), a number line that holds no
// number or one with something after it (106).
class LineReader {
 public:
  // Pre: the bytes outlive the reader.
  LineReader(std::string_view bytes, std::string fileName);

  // The next line cut to capacity characters; the rest of it is skipped.
  std::string_view TextLine(std::size_t capacity) { return NextLine().substr(0, capacity); }
  template <std::size_t N>
  void TextLine(ShortText<N>& text) {
    text = TextLine(N);
  }
  // A decimal integer with an optional sign, blanks around it allowed. The
  // fields store its low bits (a byte keeps the low 8).
  std::int64_t NumberLine();
  double PriceLine();

  // The number of the line read last, from 1.
  int LineNumber() const { return lineNumber_; }
  // Throws RunTimeError with the code at the line read last.
  [[noreturn]] void Fail(RunTimeError::Code code, const std::string& cause) const;

 private:
  std::string_view NextLine();
  // Moves past the line that ends at the offset and its line end.
  void SkipLineEnd(std::size_t end);
  // A number line that is not plain digits.
  std::int64_t ParsedNumberLine();

  std::string_view rest_;
  std::string fileName_;
  int lineNumber_ = 0;
};

// The readers look at every byte of a file: the line ends are found here,
// eight bytes at a time, and the plain number lines the writer leaves are
// read in one look, both inline in the loops of the file readers.
namespace line_reading {

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;
// Fewer digits than an int64_t can overflow with.
inline constexpr std::size_t kPlainDigitsLimit = 18;

static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");

// The high bit of each byte of the word that equals the byte given; a false
// mark can only follow a true one, so the lowest mark is exact.
inline std::uint64_t BytesEqual(std::uint64_t word, char byte) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (x - kOnes) & ~x & kHighBits;
}

// The offset of the first CR or LF, or the size when there is none.
inline std::size_t FindLineEnd(std::string_view text) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t marks = BytesEqual(word, '\r') | BytesEqual(word, '\n');
    if (marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  }
  while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
  return i;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace line_reading

inline std::string_view LineReader::NextLine() {
  ++lineNumber_;
  if (rest_.empty()) Fail(RunTimeError::kDiskRead, "the file ends before this line");
  const std::size_t end = line_reading::FindLineEnd(rest_);
  const std::string_view line = rest_.substr(0, end);
  SkipLineEnd(end);
  return line;
}

inline void LineReader::SkipLineEnd(std::size_t end) {
  if (end == rest_.size()) {
    rest_ = {};
  } else {
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
  }
}

inline std::int64_t LineReader::NumberLine() {
  std::int64_t digitsValue = 0;
  std::size_t end = 0;
  for (; end < rest_.size() && end < line_reading::kPlainDigitsLimit && line_reading::IsDigit(rest_[end]); ++end) {
    digitsValue = digitsValue * 10 + (rest_[end] - '0');
  }
  if (end == 0 || (end < rest_.size() && rest_[end] != '\r' && rest_[end] != '\n')) return ParsedNumberLine();
  ++lineNumber_;
  SkipLineEnd(end);
  return digitsValue;
}

}  // namespace store
