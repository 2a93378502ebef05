#include "base/decimal_text.h"

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace base {

namespace {

using Wide = unsigned __int128;

constexpr int kWidestPower = 38;                               // 10^38 is the largest power of ten in 128 bits
constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000U;  // 10^19, the largest in 64 bits
constexpr int kChunkDigits = 19;

constexpr std::array<Wide, kWidestPower + 1> kPowersOfTen = [] {
  std::array<Wide, kWidestPower + 1> powers{};
  Wide power = 1;
  for (Wide& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// A positive finite double as mantissa × 2^exponent, exactly.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};

Binary Decompose(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

int BitLength(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// The quotient rounded to the nearest, ties to even.
Wide DivideRounded(Wide numerator, Wide denominator) {
  const Wide quotient = numerator / denominator;
  const Wide remainder = numerator % denominator;
  const Wide rest = denominator - remainder;
  return remainder > rest || (remainder == rest && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

// numerator / 2^shift the same way, by shifting: the way of every price.
// Pre: 0 < shift < 128.
Wide ShiftedRounded(Wide numerator, int shift) {
  const Wide quotient = numerator >> shift;
  const Wide remainder = numerator - (quotient << shift);
  const Wide half = Wide{1} << (shift - 1);
  return remainder > half || (remainder == half && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

// The powers of ten that leave a mantissa of 53 bits room in 64.
constexpr std::array<std::uint64_t, 3> kSmallPowersOfTen = {1, 10, 100};
static_assert(kSmallPowersOfTen.back() < (std::uint64_t{1} << 11));

// The value × 10^scale rounded to an integer, ties to even, the 64-bit way
// of a price (two decimals at most, its binary point within the mantissa);
// nothing for any other value.
std::optional<std::uint64_t> ScaledIn64Bits(Binary value, int scale) {
  if (scale < 0 || static_cast<std::size_t>(scale) >= kSmallPowersOfTen.size() || value.exponent >= 0 ||
      value.exponent <= -64) {
    return std::nullopt;
  }
  const std::uint64_t numerator = value.mantissa * kSmallPowersOfTen[static_cast<std::size_t>(scale)];
  const int shift = -value.exponent;
  const std::uint64_t quotient = numerator >> shift;
  const std::uint64_t remainder = numerator - (quotient << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return remainder > half || (remainder == half && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

// The same computed exactly in 128 bits; nothing where the numbers do not
// fit.
std::optional<Wide> Scaled(Binary value, int scale) {
  if (const std::optional<std::uint64_t> narrow = ScaledIn64Bits(value, scale)) return *narrow;
  if (scale > kWidestPower || -scale > kWidestPower) return std::nullopt;
  Wide numerator = value.mantissa;
  Wide denominator = 1;
  if (scale >= 0) {
    if (BitLength(numerator) + BitLength(kPowersOfTen[static_cast<std::size_t>(scale)]) > 128) return std::nullopt;
    numerator *= kPowersOfTen[static_cast<std::size_t>(scale)];
  } else {
    denominator = kPowersOfTen[static_cast<std::size_t>(-scale)];
  }
  if (value.exponent >= 0) {
    if (BitLength(numerator) + value.exponent > 127) return std::nullopt;
    return DivideRounded(numerator << value.exponent, denominator);
  }
  const int shift = -value.exponent;
  // Less than a half of the denominator's unit: it rounds to zero.
  if (BitLength(numerator) < shift) return Wide{0};
  if (denominator == 1) return ShiftedRounded(numerator, shift);
  if (BitLength(denominator) + shift > 127) return std::nullopt;
  return DivideRounded(numerator, denominator << shift);
}

// The widest integer of 128 bits has 39 digits.
constexpr std::size_t kMostDigits = 39;

// The decimal digits of the value, written backwards from the end of the
// buffer; returns where they begin.
char* WriteDigits(Wide value, char* end) {
  while (value > std::numeric_limits<std::uint64_t>::max()) {
    auto chunk = static_cast<std::uint64_t>(value % kChunk);
    value /= kChunk;
    for (int i = 0; i < kChunkDigits; ++i, chunk /= 10) *--end = static_cast<char>('0' + chunk % 10);
  }
  auto rest = static_cast<std::uint64_t>(value);
  do {
    *--end = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  return end;
}

// printf, in the C locale for this thread alone, where the numbers are too
// large or too small for 128 bits; it rounds the exact value as well.
std::string Printed(const char* format, int decimals, double value) {
  static const locale_t kCLocale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
  const locale_t previous = ::uselocale(kCLocale);
  const int length = std::snprintf(nullptr, 0, format, decimals, value);
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, decimals, value);
  ::uselocale(previous);
  return text;
}

// floor(log10(2^exponent)) for the exponents of a double.
int DecimalExponentOfPowerOfTwo(int exponent) { return (exponent * 78913) >> 18; }

}  // namespace

// At most 20 digits, or as many decimals and a zero; the point and the sign.
char* WriteFixedDigits(char* end, bool negative, std::uint64_t magnitude, int decimals) {
  assert(decimals >= 0 && decimals <= kMostFixedDigitsDecimals);
  char* at = end;
  for (int i = 0; i < decimals; ++i, magnitude /= 10) *--at = static_cast<char>('0' + magnitude % 10);
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--at = '-';
  return at;
}

// Written into blanks and appended in one piece.
void AppendFixedDigits(std::string& out, bool negative, std::uint64_t magnitude, int decimals, std::size_t width) {
  std::array<char, kMostFixedDigits> field;
  field.fill(' ');
  char* at = WriteFixedDigits(field.end(), negative, magnitude, decimals);
  const auto length = static_cast<std::size_t>(field.end() - at);
  if (width > field.size()) {
    out.append(width - length, ' ');
  } else {
    at = std::min(at, field.end() - width);
  }
  out.append(at, static_cast<std::size_t>(field.end() - at));
}

void AppendFixedDecimal(std::string& out, double value, int decimals, std::size_t width) {
  const Binary binary = Decompose(std::fabs(value));
  if (const std::optional<std::uint64_t> narrow = ScaledIn64Bits(binary, decimals)) {
    AppendFixedDigits(out, std::signbit(value), *narrow, decimals, width);
    return;
  }
  const auto scaled = Scaled(binary, decimals);
  if (!scaled) {
    const std::string text = Printed("%.*f", decimals, value);
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
    return;
  }
  char buffer[kMostDigits];
  char* const end = buffer + sizeof buffer;
  const char* const digits = WriteDigits(*scaled, end);
  const auto count = static_cast<std::size_t>(end - digits);
  const auto fraction = static_cast<std::size_t>(decimals);
  const std::size_t integer = count > fraction ? count - fraction : 0;  // the digits before the point
  // Sign, integer digits or "0", point, zeros and fraction digits, built
  // here and appended at once.
  char text[1 + kMostDigits + 1 + kWidestPower];
  char* at = text;
  if (std::signbit(value)) *at++ = '-';
  if (integer > 0) {
    at = std::copy_n(digits, integer, at);
  } else {
    *at++ = '0';
  }
  if (fraction > 0) {
    *at++ = '.';
    at = std::fill_n(at, fraction - (count - integer), '0');
    at = std::copy_n(digits + integer, count - integer, at);
  }
  const auto length = static_cast<std::size_t>(at - text);
  if (length < width) out.append(width - length, ' ');
  out.append(text, length);
}

std::string FixedDecimal(double value, int decimals) {
  std::string text;
  AppendFixedDecimal(text, value, decimals, 0);
  return text;
}

std::string ScientificDecimal(double value, int decimals) {
  const Binary binary = Decompose(std::fabs(value));
  if (decimals >= kWidestPower) return Printed("%.*e", decimals, value);
  std::optional<Wide> scaled = Wide{0};
  int exponent = 0;
  if (binary.mantissa != 0) {
    // The estimate is the decimal exponent or one below it; so is the
    // exponent of a value that rounds up to the next power of ten.
    exponent = DecimalExponentOfPowerOfTwo(binary.exponent + BitLength(binary.mantissa) - 1);
    scaled = Scaled(binary, decimals - exponent);
    if (scaled && *scaled >= kPowersOfTen[static_cast<std::size_t>(decimals) + 1]) {
      scaled = Scaled(binary, decimals - ++exponent);
    }
  }
  if (!scaled) return Printed("%.*e", decimals, value);
  char buffer[kMostDigits];
  char* const end = buffer + sizeof buffer;
  const char* digits = WriteDigits(*scaled, end);
  std::string text;
  if (std::signbit(value)) text += '-';
  text += *digits++;  // zero has the one digit only
  if (decimals > 0) {
    text += '.';
    text.append(digits, static_cast<std::size_t>(end - digits));
    text.append(static_cast<std::size_t>(decimals) - static_cast<std::size_t>(end - digits), '0');
  }
  text += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::optional<double> ParseDecimalText(std::string_view text) {
  static const locale_t kCLocale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const double value = ::strtod_l(terminated.c_str(), &end, kCLocale);
  const bool outOfRange = errno == ERANGE && (value == 0.0 || std::fabs(value) > std::numeric_limits<double>::max());
  if (terminated.empty() || end != terminated.c_str() + terminated.size() || outOfRange) return std::nullopt;
  return value;
}

}  // namespace base
