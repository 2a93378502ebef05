#pragma once

// A price line as the header file holds it, read by position: the loader
// meets one in every item block, so the reader is inline in the loader's
// loop. Any other form of a number is ParseDecimal's (store/number_text.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace store::price_line {

// " 1.2500000000E+01": the sign place, one digit, ".", the mantissa's
// decimals, "E", the exponent's sign and two digits.
inline constexpr int kMantissaDecimals = 10;
inline constexpr std::size_t kLength = 17;

// Powers of ten that a double holds exactly.
inline constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
inline constexpr int kLargestExactPower = static_cast<int>(kExactPowersOfTen.size()) - 1;
inline constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 53;

// mantissa × 10^power where both are exact doubles: one multiplication or
// division, which rounds correctly. Pre: |power| <= kLargestExactPower,
// mantissa <= kLargestExactMantissa.
inline double ExactlyScaled(std::uint64_t mantissa, int power) {
  const auto exact = static_cast<double>(mantissa);
  return power < 0 ? exact / kExactPowersOfTen[static_cast<std::size_t>(-power)]
                   : exact * kExactPowersOfTen[static_cast<std::size_t>(power)];
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A value no eight digits have.
inline constexpr std::uint64_t kNotEightDigits = ~std::uint64_t{0};

// The value of eight digit characters, or kNotEightDigits when one is no
// digit: all eight at once, in three steps that each join neighbouring
// groups.
inline std::uint64_t EightDigits(const char* text) {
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

// The line's value when it is a price line as FormatPrice writes it. False
// for any other line, and for an exponent whose power of ten is no exact
// double. Nothing of it passes through memory on the way (a returned
// optional or a struct of the parts cost a store-forwarding stall at every
// price).
[[gnu::always_inline]] inline bool Read(std::string_view line, double& value) {
  if (line.size() != kLength || (line[0] != ' ' && line[0] != '-') || line[2] != '.' || line[13] != 'E' ||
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

}  // namespace store::price_line
