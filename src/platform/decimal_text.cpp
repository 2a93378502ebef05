#include "platform/decimal_text.h"

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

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

// The value × 10^scale rounded to an integer, ties to even, computed exactly
// in 128 bits; nothing where the numbers do not fit.
std::optional<Wide> Scaled(Binary value, int scale) {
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
    numerator <<= value.exponent;
  } else {
    const int shift = -value.exponent;
    // Less than a half of the denominator's unit: it rounds to zero.
    if (BitLength(numerator) < shift) return Wide{0};
    if (BitLength(denominator) + shift > 127) return std::nullopt;
    denominator <<= shift;
  }
  return DivideRounded(numerator, denominator);
}

std::string Digits(Wide value) {
  std::string low;
  while (value > std::numeric_limits<std::uint64_t>::max()) {
    const std::string chunk = Digits(static_cast<std::uint64_t>(value % kChunk));
    low.insert(0, std::string(static_cast<std::size_t>(kChunkDigits) - chunk.size(), '0') + chunk);
    value /= kChunk;
  }
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value));
  return std::string(buffer, result.ptr) + low;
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

std::string Signed(double value, std::string magnitude) {
  if (std::signbit(value)) magnitude.insert(0, 1, '-');
  return magnitude;
}

// floor(log10(2^exponent)) for the exponents of a double.
int DecimalExponentOfPowerOfTwo(int exponent) { return (exponent * 78913) >> 18; }

}  // namespace

std::string FixedDecimal(double value, int decimals) {
  const auto scaled = Scaled(Decompose(std::fabs(value)), decimals);
  if (!scaled) return Printed("%.*f", decimals, value);
  std::string digits = Digits(*scaled);
  const auto fraction = static_cast<std::size_t>(decimals);
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  if (fraction > 0) digits.insert(digits.size() - fraction, 1, '.');
  return Signed(value, std::move(digits));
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
  std::string text = Digits(*scaled);
  if (text.size() < static_cast<std::size_t>(decimals) + 1)
    text.append(static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
  if (decimals > 0) text.insert(1, 1, '.');
  text += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return Signed(value, std::move(text));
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

}  // namespace platform
