#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/price_line.h"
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
  // A price: the line FormatPrice writes read by position, any other
  // number as ParseDecimal reads it.
  double PriceLine() {
    const std::string_view line = NextLine();
    double value;
    if (price_line::Read(line, value)) [[likely]]
      return value;
    return ParsedPrice(line);
  }

  // Whether every line has been read.
  bool AtEnd() const { return start_ >= bytes_.size(); }

  // The number of the line read last, from 1: counted from the marks behind
  // when asked (a failure asks), not kept up at every line.
  int LineNumber() const;
  // Throws RunTimeError with the code at the line read last.
  [[noreturn]] void Fail(RunTimeError::Code code, const std::string& cause) const;

 private:
  std::string_view NextLine();
  // Marks the line ends of every block of the bytes.
  void MarkAllBlocks();
  // Moves on to the next block of the bytes that holds a line end; false at
  // the end of the bytes.
  bool NextMarkedBlock();
  [[noreturn]] void FailPastTheEnd() const;
  [[noreturn]] void FailAt(int lineNumber, RunTimeError::Code code, const std::string& cause) const;
  // A number line that is not plain digits.
  std::int64_t ParsedNumber(std::string_view line) const;
  // A price line in another form than the writer's.
  double ParsedPrice(std::string_view line) const;

  std::string_view bytes_;
  std::string fileName_;
  // Where the next line begins; past the bytes once the last one was read.
  std::size_t start_ = 0;
  // Two words for each block of the bytes: the marks of its line ends (one
  // bit per byte, at the last byte of each line end), and of those that are
  // a CR LF.
  std::unique_ptr<std::uint64_t[]> blockMarks_;
  std::size_t blockCount_ = 0;
  // The block the line being read lies in, and the marks of it that are
  // still ahead.
  std::size_t block_ = 0;
  std::uint64_t marks_ = 0;
  std::uint64_t crLfMarks_ = 0;
};

// The readers look at every byte of a file. Each line depends on where the
// one before it ended; found a byte at a time, that chain would set the pace
// of a load. So the line ends of the whole file are marked first, 64
// bytes at a time and independent of each other, in one tight pass, and a
// line is then found from its mark alone.
namespace line_reading {

inline constexpr std::size_t kBlockSize = 64;

struct BlockBytes {
  std::uint64_t carriageReturns;
  std::uint64_t lineFeeds;
};

// The CR and LF bytes of a block of 64, one bit each, the first byte lowest.
BlockBytes FindLineBreakBytes(const char* block);
// The same by the wider vector instructions that most machines have (AVX2
// on x86-64); only where MachineHasWideVectors().
BlockBytes FindLineBreakBytesWide(const char* block);
bool MachineHasWideVectors();
// The same, for machines without the vector instructions the above use;
// exact on every machine, and its tests hold the others to it.
BlockBytes FindLineBreakBytesPortably(const char* block);

// The last byte of each line end in a block: every LF, and every CR that no
// LF follows; nextIsLineFeed tells about the byte after the block.
inline std::uint64_t LineEndMarks(const BlockBytes& bytes, bool nextIsLineFeed) {
  const std::uint64_t followedByLineFeed = (bytes.lineFeeds >> 1) | (std::uint64_t{nextIsLineFeed} << 63);
  return bytes.lineFeeds | (bytes.carriageReturns & ~followedByLineFeed);
}

// The LF bytes of a block that follow a CR; previousIsCarriageReturn tells
// about the byte before the block.
inline std::uint64_t CrLfMarks(const BlockBytes& bytes, bool previousIsCarriageReturn) {
  return bytes.lineFeeds & ((bytes.carriageReturns << 1) | std::uint64_t{previousIsCarriageReturn});
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fewer digits than an int64_t can overflow with.
inline constexpr std::size_t kPlainDigitsLimit = 18;

}  // namespace line_reading

inline std::string_view LineReader::NextLine() {
  if (start_ >= bytes_.size()) FailPastTheEnd();
  if (marks_ == 0 && !NextMarkedBlock()) {
    const std::string_view last = bytes_.substr(start_);
    start_ = bytes_.size();
    return last;
  }
  const auto bit = static_cast<unsigned>(std::countr_zero(marks_));
  marks_ &= marks_ - 1;
  const std::size_t mark = block_ * line_reading::kBlockSize + bit;
  // The CR of a CR LF is part of the line end. The line began after the
  // previous mark, so at or before that CR.
  const std::size_t end = mark - ((crLfMarks_ >> bit) & 1);
  const std::string_view line(bytes_.data() + start_, end - start_);
  start_ = mark + 1;
  return line;
}

// The plain digits the writer leaves are added up without a branch per
// digit: a line's length is known before its digits are looked at.
inline std::int64_t LineReader::NumberLine() {
  const std::string_view line = NextLine();
  if (line.empty() || line.size() > line_reading::kPlainDigitsLimit) return ParsedNumber(line);
  std::uint64_t value = 0;  // wraps, harmlessly, over what is no digit
  bool plain = true;
  for (const char c : line) {
    plain &= line_reading::IsDigit(c);
    value = value * 10 + (static_cast<unsigned char>(c) - std::uint64_t{'0'});
  }
  return plain ? static_cast<std::int64_t>(value) : ParsedNumber(line);
}

}  // namespace store
