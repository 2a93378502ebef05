#include "store/line_reader.h"

#include "platform/cp437.h"
#include "store/number_text.h"

namespace store {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kQuotedLineLength = 40;

// The line as the report shows it: readable in a UTF-8 terminal, no control
// characters, not too long.
std::string Quoted(std::string_view line) {
  const bool cut = line.size() > kQuotedLineLength;
  return "\"" + platform::Cp437ToUtf8(line.substr(0, kQuotedLineLength)) + (cut ? "...\"" : "\"");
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
  const std::size_t end = rest_.find_first_of("\r\n");
  const std::string_view line = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    rest_ = {};
  } else {
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
  }
  return line;
}

std::string_view LineReader::TextLine(std::size_t capacity) { return NextLine().substr(0, capacity); }

std::int64_t LineReader::NumberLine() {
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
