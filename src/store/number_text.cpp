#include "store/number_text.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/decimal_text.h"

namespace store {

namespace {

constexpr int kMantissaDecimals = 10;
constexpr std::size_t kPriceLineLength = 17;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int kLargestExactPower = static_cast<int>(kExactPowersOfTen.size()) - 1;
constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 53;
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

// mantissa × 10^power where both are exact doubles: one multiplication or
// division, which rounds correctly. Pre: |power| <= kLargestExactPower,
// mantissa <= kLargestExactMantissa.
double ExactlyScaled(std::uint64_t mantissa, int power) {
  const auto exact = static_cast<double>(mantissa);
  return power < 0 ? exact / kExactPowersOfTen[static_cast<std::size_t>(-power)]
                   : exact * kExactPowersOfTen[static_cast<std::size_t>(power)];
}

// A value no eight digits have.
constexpr std::uint64_t kNotEightDigits = ~std::uint64_t{0};

// The value of eight digit characters, or kNotEightDigits when one is no
// digit: all eight at once, in three steps that each join neighbouring
// groups.
std::uint64_t EightDigits(const char* text) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, text, sizeof chunk);
  const bool allDigits =
      ((chunk & 0xF0F0F0F0F0F0F0F0) | (((chunk + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) == 0x3333333333333333;
  if (!allDigits) return kNotEightDigits;
  chunk -= 0x3030303030303030;
  chunk = (chunk * 10 + (chunk >> 8)) & 0x00FF00FF00FF00FF;
  chunk = (chunk * 100 + (chunk >> 16)) & 0x0000FFFF0000FFFF;
  return (chunk * 10000 + (chunk >> 32)) & 0xFFFFFFFF;
}

// A price line as FormatPrice writes it, read by position: the loader meets
// it 999 times in a full file. False for any other line, and for an
// exponent whose power of ten is no exact double. Nothing of it passes
// through memory on the way (a returned optional or a struct of the parts
// cost a store-forwarding stall at every price).
[[gnu::always_inline]] inline bool ReadWrittenPrice(std::string_view line, double& value) {
  if (line.size() != kPriceLineLength || (line[0] != ' ' && line[0] != '-') || line[2] != '.' || line[13] != 'E' ||
      (line[14] != '+' && line[14] != '-')) {
    return false;
  }
  for (const std::size_t i : {1, 11, 12, 15, 16}) {
    if (!IsDigit(line[i])) return false;
  }
  const std::uint64_t middle = EightDigits(line.data() + 3);
  if (middle == kNotEightDigits) return false;
  auto digit = [&](std::size_t i) { return static_cast<std::uint64_t>(line[i] - '0'); };
  const std::uint64_t mantissa = (digit(1) * 100'000'000 + middle) * 100 + digit(11) * 10 + digit(12);
  const int exponent = static_cast<int>(digit(15) * 10 + digit(16));
  const int power = (line[14] == '-' ? -exponent : exponent) - kMantissaDecimals;
  if (power < -kLargestExactPower || power > kLargestExactPower) return false;
  const double magnitude = ExactlyScaled(mantissa, power);  // eleven digits: an exact double
  value = line[0] == '-' ? -magnitude : magnitude;
  return true;
}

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
  const std::optional<double> parsed = platform::ParseDecimalText(text);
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
  if (ReadWrittenPrice(text, value)) return true;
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
  line += platform::ScientificDecimal(std::fabs(price), kMantissaDecimals);
  for (char& c : line) {
    if (c == 'e') c = 'E';
  }
  return line;
}

}  // namespace store
