#include "store/line_reader.h"

#if defined(__x86_64__)
#include <immintrin.h>
#if __has_include(<sys/platform/x86.h>)
// The C library's header says _Bool, which clang knows in C alone.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "base/cp437.h"
#include "store/number_text.h"

namespace store {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kQuotedLineLength = 40;

// The line as the report shows it: readable in a UTF-8 terminal, no control
// characters, not too long.
std::string Quoted(std::string_view line) {
  std::string quoted(1, '"');
  quoted += base::Cp437ToUtf8(line.substr(0, kQuotedLineLength));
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

#if defined(__x86_64__)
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

// The bytes of the 32 that equal the byte, one bit each.
[[gnu::target("avx2")]] inline std::uint64_t EqualBytes(__m256i bytes, __m256i byte) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, byte)))};
}

// Two halves of 32 bytes instead of four quarters of 16.
[[gnu::target("avx2")]] BlockBytes FindLineBreakBytesWide(const char* block) {
  const __m256i carriageReturn = _mm256_set1_epi8('\r');
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + kBlockSize / 2));
  return {EqualBytes(low, carriageReturn) | EqualBytes(high, carriageReturn) << 32,
          EqualBytes(low, lineFeed) | EqualBytes(high, lineFeed) << 32};
}

// Asked of the C library, which knows the processor's features from its
// start: libgcc's own look would run CPUID at every start, which a virtual
// machine traps at a cost the start of the program notices.
bool MachineHasWideVectors() {
#if __has_include(<sys/platform/x86.h>)
  return CPU_FEATURE_ACTIVE(AVX2);
#else
  return false;
#endif
}
#else
BlockBytes FindLineBreakBytes(const char* block) { return FindLineBreakBytesPortably(block); }
BlockBytes FindLineBreakBytesWide(const char* block) { return FindLineBreakBytesPortably(block); }
bool MachineHasWideVectors() { return false; }
#endif

}  // namespace line_reading

namespace {

// The marks of the line ends of every block of the bytes, two words a
// block, the line break bytes of each found by Find.
template <line_reading::BlockBytes (*Find)(const char*)>
[[gnu::always_inline]] inline void MarkBlocks(std::string_view bytes, std::uint64_t* marks) {
  using line_reading::kBlockSize;
  const std::size_t size = bytes.size();
  const auto mark = [&](const char* block, std::size_t offset) {
    const line_reading::BlockBytes found = Find(block);
    const std::size_t next = offset + kBlockSize;
    *marks++ = line_reading::LineEndMarks(found, next < size && bytes[next] == '\n');
    *marks++ = line_reading::CrLfMarks(found, offset > 0 && bytes[offset - 1] == '\r');
  };
  std::size_t offset = 0;
  for (; size - offset >= kBlockSize; offset += kBlockSize) mark(bytes.data() + offset, offset);
  if (offset < size) {
    // The last block, filled up with bytes that end no line.
    std::array<char, kBlockSize> last;
    std::fill(std::copy_n(bytes.data() + offset, size - offset, last.begin()), last.end(), '\0');
    mark(last.data(), offset);
  }
}

void MarkBlocksNarrow(std::string_view bytes, std::uint64_t* marks) {
  MarkBlocks<line_reading::FindLineBreakBytes>(bytes, marks);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]]
#endif
void MarkBlocksWide(std::string_view bytes, std::uint64_t* marks) {
  MarkBlocks<line_reading::FindLineBreakBytesWide>(bytes, marks);
}

}  // namespace

LineReader::LineReader(std::string_view bytes, std::string fileName)
    : bytes_(bytes.substr(0, bytes.find(kCtrlZ))), fileName_(std::move(fileName)) {
  MarkAllBlocks();
}

void LineReader::MarkAllBlocks() {
  blockCount_ = (bytes_.size() + line_reading::kBlockSize - 1) / line_reading::kBlockSize;
  blockMarks_ = std::make_unique_for_overwrite<std::uint64_t[]>(2 * blockCount_);
  if (line_reading::MachineHasWideVectors()) {
    MarkBlocksWide(bytes_, blockMarks_.get());
  } else {
    MarkBlocksNarrow(bytes_, blockMarks_.get());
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

int LineReader::LineNumber() const {
  if (blockCount_ == 0) return 0;
  int lines = 0;
  for (std::size_t block = 0; block < block_; ++block) lines += std::popcount(blockMarks_[2 * block]);
  lines += std::popcount(blockMarks_[2 * block_] & ~marks_);
  // The last line, when no line end follows it, has no mark.
  const char last = bytes_.back();
  const bool lastLineUnended = last != '\r' && last != '\n';
  return lines + (start_ >= bytes_.size() && lastLineUnended ? 1 : 0);
}

void LineReader::FailPastTheEnd() const {
  FailAt(LineNumber() + 1, RunTimeError::kDiskRead, "the file ends before this line");
}

void LineReader::Fail(RunTimeError::Code code, const std::string& cause) const { FailAt(LineNumber(), code, cause); }

void LineReader::FailAt(int lineNumber, RunTimeError::Code code, const std::string& cause) const {
  throw RunTimeError(code, fileName_, "line " + std::to_string(lineNumber), cause);
}

// NumberLine sends lines here that are empty, longer than 18 characters or not all digits, such as
// "-5".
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
