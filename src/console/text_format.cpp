#include "console/text_format.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/decimal_text.h"

namespace console {

namespace {

// A width below 0 pads nothing.
std::string LeftPadded(std::string_view digits, int width) {
  return PadLeft(digits, static_cast<std::size_t>(std::max(width, 0)));
}

}  // namespace

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string padded;
  if (text.size() < width) padded.assign(width - text.size(), ' ');
  padded += text;
  return padded;
}

// Neither printf nor the locale: the terminal's locale must never turn the
// decimal point into a comma.
std::string RightAligned(std::int64_t value, int width) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return LeftPadded(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

std::string FixedAligned(double value, int decimals, int width) {
  return LeftPadded(platform::FixedDecimal(value, decimals), width);
}

}  // namespace console
