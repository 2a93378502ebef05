#include "store/line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"
#include "store/number_text.h"

namespace store {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kQuotedLineLength = 40;
// Fewer digits than an int64_t can overflow with.
constexpr std::size_t kPlainDigitsLimit = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The line as the report shows it: readable in a UTF-8 terminal, no control
// characters, not too long.
std::string Quoted(std::string_view line) {
  std::string quoted(1, '"');
  quoted += platform::Cp437ToUtf8(line.substr(0, kQuotedLineLength));
  quoted += line.size() > kQuotedLineLength ? "...\"" : "\"";
  return quoted;
}

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte of the word that equals the byte given; a false
// mark can only follow a true one, so the lowest mark is exact.
std::uint64_t BytesEqual(std::uint64_t word, char byte) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (x - kOnes) & ~x & kHighBits;
}

static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");

// The offset of the first CR or LF, or the size when there is none. Eight
// bytes at a time: the readers look at every byte of a file here.
std::size_t FindLineEnd(std::string_view text) {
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

}  // namespace

LineReader::LineReader(std::string_view bytes, std::string fileName)
    : rest_(bytes.substr(0, bytes.find(kCtrlZ))), fileName_(std::move(fileName)) {}

void LineReader::Fail(RunTimeError::Code code, const std::string& cause) const {
  throw RunTimeError(code, fileName_, "line " + std::to_string(lineNumber_), cause);
}

std::string_view LineReader::NextLine() {
  ++lineNumber_;
  if (rest_.empty()) Fail(RunTimeError::kDiskRead, "the file ends before this line");
  const std::size_t end = FindLineEnd(rest_);
  const std::string_view line = rest_.substr(0, end);
  SkipLineEnd(end);
  return line;
}

void LineReader::SkipLineEnd(std::size_t end) {
  if (end == rest_.size()) {
    rest_ = {};
  } else {
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
  }
}

std::string_view LineReader::TextLine(std::size_t capacity) { return NextLine().substr(0, capacity); }

std::int64_t LineReader::NumberLine() {
  // Most lines are what the writer leaves, a few digits and the line end:
  // they are read in one look.
  std::int64_t digitsValue = 0;
  std::size_t end = 0;
  for (; end < rest_.size() && end < kPlainDigitsLimit && IsDigit(rest_[end]); ++end) {
    digitsValue = digitsValue * 10 + (rest_[end] - '0');
  }
  if (end > 0 && (end == rest_.size() || rest_[end] == '\r' || rest_[end] == '\n')) {
    ++lineNumber_;
    SkipLineEnd(end);
    return digitsValue;
  }
  const std::string_view line = NextLine();
  const auto value = ParseInteger(line);
  if (!value) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return *value;
}

double LineReader::PriceLine() {
  const std::string_view line = NextLine();
  const auto value = ParseDecimal(line);
  if (!value) Fail(RunTimeError::kInvalidNumber, "invalid number " + Quoted(line));
  return *value;
}

}  // namespace store
