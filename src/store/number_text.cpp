#include "store/number_text.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/decimal_text.h"
#include "store/price_line.h"

namespace store {

namespace {

using price_line::ExactlyScaled;
using price_line::IsDigit;
using price_line::kLargestExactMantissa;
using price_line::kLargestExactPower;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks around it. Loops, not find_first_not_of: the
// readers call this for every line of a file.
std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Removes a leading sign; tells whether it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

constexpr std::uint64_t kMantissaDigitsLimit = 1'000'000'000'000'000'000;
constexpr int kExponentLimit = 100'000;
// The largest value of eleven significant digits that a double holds: above
// it, FormatPrice would round to a line that no reader could take back.
constexpr double kLargestWritableDecimal = 1.7976931348e308;

// An unsigned decimal number taken apart: its digits as an integer and the
// power of ten they are scaled by.
struct Decimal {
  std::uint64_t mantissa = 0;
  int power = 0;
  bool allDigitsKept = true;
};

// Digits with at most one point and at least one digit, then an optional
// exponent; nothing for anything else ("inf", "nan" and hex forms included).
bool TakeApart(std::string_view text, Decimal& decimal) {
  decimal = {};
  std::size_t i = 0;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    ++digits;
    if (decimal.mantissa < kMantissaDigitsLimit) {
      decimal.mantissa = decimal.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      decimal.power -= point ? 1 : 0;
    } else {
      decimal.allDigitsKept = false;
      decimal.power += point ? 0 : 1;
    }
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != 'E' && text[i] != 'e') return false;
  std::string_view exponentDigits = text.substr(i + 1);
  const bool negativeExponent = TakeSign(exponentDigits);
  if (exponentDigits.empty()) return false;
  int exponent = 0;
  for (const char c : exponentDigits) {
    if (!IsDigit(c)) return false;
    if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
  }
  decimal.power += negativeExponent ? -exponent : exponent;
  return true;
}

// The double nearest to the decimal: exactly scaled where mantissa and power
// of ten are both exact doubles (short decimals take this way);
// ParseDecimalText does the rest.
bool NearestDouble(const Decimal& decimal, std::string_view text, double& value) {
  if (decimal.allDigitsKept && decimal.mantissa <= kLargestExactMantissa && decimal.power >= -kLargestExactPower &&
      decimal.power <= kLargestExactPower) {
    value = ExactlyScaled(decimal.mantissa, decimal.power);
    return true;
  }
  const std::optional<double> parsed = base::ParseDecimalText(text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  if (text.empty()) return std::nullopt;
  // The range check without a division per digit: the magnitude of the most
  // negative value is one above the largest.
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  constexpr std::uint64_t kTenth = kLargest / 10;
  const std::uint64_t lastDigit = kLargest % 10 + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > kTenth || (magnitude == kTenth && digit > lastDigit)) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

bool ParseDecimal(std::string_view text, double& value) {
  if (price_line::Read(text, value)) return true;
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  Decimal decimal;
  if (!TakeApart(text, decimal) || !NearestDouble(decimal, text, value) || value > kLargestWritableDecimal) {
    return false;
  }
  if (negative) value = -value;
  return true;
}

std::string FormatPrice(double price) {
  std::string line(1, std::signbit(price) ? '-' : ' ');
  line += base::ScientificDecimal(std::fabs(price), price_line::kMantissaDecimals);
  for (char& c : line) {
    if (c == 'e') c = 'E';
  }
  return line;
}

}  // namespace store
