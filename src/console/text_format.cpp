#include "console/text_format.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/decimal_text.h"

namespace console {

namespace {

// Blanks up to width characters and the text after them; a width below 0
// pads nothing.
void AppendLeftPadded(std::string& out, std::string_view text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  out += text;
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
void AppendRightAligned(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendLeftPadded(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

void AppendFixedAligned(std::string& out, double value, int decimals, int width) {
  platform::AppendFixedDecimal(out, value, decimals, static_cast<std::size_t>(std::max(width, 0)));
}

std::string RightAligned(std::int64_t value, int width) {
  std::string text;
  AppendRightAligned(text, value, width);
  return text;
}

std::string FixedAligned(double value, int decimals, int width) {
  std::string text;
  AppendFixedAligned(text, value, decimals, width);
  return text;
}

}  // namespace console
