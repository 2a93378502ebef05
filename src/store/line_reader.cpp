/*
 * Splits a file's bytes into lines by marking the line ends of one 64-byte block at a time.
 * NextLine uses up the marks of the current block and calls NextMarkedBlock when none are left.
 * block_, marks_ and crLfMarks_ describe the same block, so MarkBlockAt sets them together.
 */
#include "store/line_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "store/number_text.h"

namespace store {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kQuotedLineLength = 40;

// The line as the report shows it: readable in a UTF-8 terminal, no control
// characters, not too long.
std::string Quoted(std::string_view line) {
  std::string quoted(1, '"');
  // Cut before the conversion, since a cut in the UTF-8 text could split a character.
  quoted += platform::Cp437ToUtf8(line.substr(0, kQuotedLineLength));
  quoted += line.size() > kQuotedLineLength ? "...\"" : "\"";
  return quoted;
}

}  // namespace

namespace line_reading {

// Bit i stands for byte i. A block starting "ab\r\n" gives 0x4 for the CR and 0x8 for the LF; the
// line end is then marked at byte 3, and NextLine steps back over the CR to a line of 2.
BlockBytes FindLineBreakBytesPortably(const char* block) {
  BlockBytes found{0, 0};
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    found.carriageReturns |= std::uint64_t{block[i] == '\r'} << i;
    found.lineFeeds |= std::uint64_t{block[i] == '\n'} << i;
  }
  return found;
}

#if defined(__SSE2__)
BlockBytes FindLineBreakBytes(const char* block) {
  constexpr std::size_t kLane = 16;
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  BlockBytes found{0, 0};
  for (std::size_t at = 0; at < kBlockSize; at += kLane) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
    const auto mask = [&](__m128i byte) {
      // Widened to 64 bits before the shift, which goes up to 48.
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte)))} << at;
    };
    found.carriageReturns |= mask(carriageReturn);
    found.lineFeeds |= mask(lineFeed);
  }
  return found;
}
#else
BlockBytes FindLineBreakBytes(const char* block) { return FindLineBreakBytesPortably(block); }
#endif

}  // namespace line_reading

LineReader::LineReader(std::string_view bytes, std::string fileName)
    : bytes_(bytes.substr(0, bytes.find(kCtrlZ))), fileName_(std::move(fileName)) {
  // NextMarkedBlock starts at the block after block_, so the first one has to be marked here.
  MarkBlockAt(0);
}

void LineReader::MarkBlockAt(std::size_t offset) {
  using line_reading::kBlockSize;
  block_ = offset;
  const std::size_t left = bytes_.size() - offset;
  // The last block, when it is short, filled up with bytes that end no line.
  std::array<char, kBlockSize> last;
  const char* block = bytes_.data() + offset;
  // Fewer than 64 bytes are left, and the search always reads 64.
  if (left < kBlockSize) {
    std::fill(std::copy_n(block, left, last.begin()), last.end(), '\0');
    block = last.data();
  }
  const line_reading::BlockBytes found = line_reading::FindLineBreakBytes(block);
  // A CR LF can straddle two blocks. With the CR at byte 63 and the LF at 64, the CR gets no mark
  // here, and the LF, bit 0 of the next block, ends the line as a CR LF.
  marks_ = line_reading::LineEndMarks(found, left > kBlockSize && bytes_[offset + kBlockSize] == '\n');
  crLfMarks_ = line_reading::CrLfMarks(found, offset > 0 && bytes_[offset - 1] == '\r');
}

bool LineReader::NextMarkedBlock() {
  for (std::size_t next = block_ + line_reading::kBlockSize; next < bytes_.size();
       next += line_reading::kBlockSize) {
    MarkBlockAt(next);
    // Blocks without a line end are passed over while start_ stays put, so a line may span several
    // blocks.
    if (marks_ != 0) return true;
  }
  return false;
}

void LineReader::Fail(RunTimeError::Code code, const std::string& cause) const {
  // NextLine counts a line before reading it, so the number is right even for a line the file
  // lacks.
  throw RunTimeError(code, fileName_, "line " + std::to_string(lineNumber_), cause);
}

// NumberLine sends lines here that are empty, longer than 18 characters or not all digits, such as
// "-5".
std::int64_t LineReader::ParsedNumber(std::string_view line) const {
  const auto value = ParseInteger(line);
  if (!value) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return *value;
}

double LineReader::PriceLine() {
  const std::string_view line = NextLine();
  double value = 0;
  if (!ParseDecimal(line, value)) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return value;
}

}  // namespace store
