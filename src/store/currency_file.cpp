#include "store/currency_file.h"

#include <algorithm>

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"
#include "store/run_time_error.h"

namespace store {

namespace {

bool IsControl(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

}  // namespace

std::string FormatCurrencyFile(std::string_view currency) {
  LineWriter out;
  out.TextLine(currency);
  return out.Take();
}

std::string ParseCurrencyFile(std::string_view bytes) {
  LineReader in(bytes, std::string(kCurrencyFileName));
  // One more than fits, so that a longer text is told from one that fits.
  const std::string_view line = in.TextLine(kMaxCurrencyFileText + 1);
  if (line.empty() || line.size() > kMaxCurrencyFileText || std::ranges::any_of(line, IsControl)) {
    in.Fail(RunTimeError::kRangeCheck, "expected a currency of 1 to 3 characters");
  }
  return std::string(line);
}

}  // namespace store
