#include "store/line_reader.h"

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

LineReader::LineReader(std::string_view bytes, std::string fileName)
    : rest_(bytes.substr(0, bytes.find(kCtrlZ))), fileName_(std::move(fileName)) {}

void LineReader::Fail(RunTimeError::Code code, const std::string& cause) const {
  throw RunTimeError(code, fileName_, "line " + std::to_string(lineNumber_), cause);
}

std::int64_t LineReader::ParsedNumberLine() {
  const std::string_view line = NextLine();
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
