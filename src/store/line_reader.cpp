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
  quoted += platform::Cp437ToUtf8(line.substr(0, kQuotedLineLength));
  quoted += line.size() > kQuotedLineLength ? "...\"" : "\"";
  return quoted;
}

}  // namespace

namespace line_reading {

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
  MarkAllBlocks();
}

void LineReader::MarkAllBlocks() {
  using line_reading::kBlockSize;
  const std::size_t size = bytes_.size();
  blockCount_ = (size + kBlockSize - 1) / kBlockSize;
  blockMarks_ = std::make_unique_for_overwrite<std::uint64_t[]>(2 * blockCount_);
  std::uint64_t* marks = blockMarks_.get();
  const auto mark = [&](const char* block, std::size_t offset) {
    const line_reading::BlockBytes found = line_reading::FindLineBreakBytes(block);
    const std::size_t next = offset + kBlockSize;
    *marks++ = line_reading::LineEndMarks(found, next < size && bytes_[next] == '\n');
    *marks++ = line_reading::CrLfMarks(found, offset > 0 && bytes_[offset - 1] == '\r');
  };
  std::size_t offset = 0;
  for (; size - offset >= kBlockSize; offset += kBlockSize) mark(bytes_.data() + offset, offset);
  if (offset < size) {
    // The last block, filled up with bytes that end no line.
    std::array<char, kBlockSize> last;
    std::fill(std::copy_n(bytes_.data() + offset, size - offset, last.begin()), last.end(), '\0');
    mark(last.data(), offset);
  }
  if (blockCount_ > 0) {
    marks_ = blockMarks_[0];
    crLfMarks_ = blockMarks_[1];
  }
}

bool LineReader::NextMarkedBlock() {
  while (block_ + 1 < blockCount_) {
    ++block_;
    marks_ = blockMarks_[2 * block_];
    if (marks_ != 0) {
      crLfMarks_ = blockMarks_[2 * block_ + 1];
      return true;
    }
  }
  return false;
}

void LineReader::Fail(RunTimeError::Code code, const std::string& cause) const {
  throw RunTimeError(code, fileName_, "line " + std::to_string(lineNumber_), cause);
}

std::int64_t LineReader::ParsedNumber(std::string_view line) const {
  const auto value = ParseInteger(line);
  if (!value) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return *value;
}

double LineReader::ParsedPrice(std::string_view line) const {
  double value = 0;
  if (!ParseDecimal(line, value)) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return value;
}

}  // namespace store
