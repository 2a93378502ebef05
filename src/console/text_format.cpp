/*
 * Pads text and numbers with blanks to a column width. The number functions that return a string
 * start from an empty one and call their appending counterparts, which leave the digits to the
 * base formatters.
 */
#include "console/text_format.h"

#include <algorithm>
#include <cstdint>

#include "base/decimal_text.h"

namespace console {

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
  const auto bits = static_cast<std::uint64_t>(value);
  // Negating in unsigned arithmetic also covers the smallest int64_t: -5 gives 5, and the minimum
  // gives 2^63, which int64_t cannot hold.
  const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
  // A negative width counts as 0; cast as it is, it would become a huge one.
  base::AppendFixedDigits(out, value < 0, magnitude, 0, static_cast<std::size_t>(std::max(width, 0)));
}

void AppendFixedAligned(std::string& out, double value, int decimals, int width) {
  base::AppendFixedDecimal(out, value, decimals, static_cast<std::size_t>(std::max(width, 0)));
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
