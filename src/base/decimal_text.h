#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Doubles as decimal text in the notation of the C locale, whatever the
// locale of the program: the prices of the data files, the screens and the
// printouts. Written out, a double's exact value is rounded to the nearest,
// ties to even, so that the text is what std::to_chars gives; the
// conversions are the program's own, not the C++ library's floating-point
// ones, which bring libm into every start.

// decimals digits after the point, none and no point for 0: "12.50",
// "-0.05", "3". A negative value, -0 included, has its sign.
std::string FixedDecimal(double value, int decimals);
// The same appended to out after blanks up to width characters; a wider
// text is appended whole. The printouts build their lines in one string.
void AppendFixedDecimal(std::string& out, double value, int decimals, std::size_t width);

// magnitude / 10^decimals with its sign, as AppendFixedDecimal writes it,
// after blanks up to width characters: the integers and prices of every
// line of a list, built in one buffer and appended at once. Pre: decimals
// 0..kMostFixedDigitsDecimals.
inline constexpr int kMostFixedDigitsDecimals = 20;
void AppendFixedDigits(std::string& out, bool negative, std::uint64_t magnitude, int decimals, std::size_t width);
// The same written backwards, a digit at a time, so that it ends where end
// is; returns where it begins. Pre: as above, and room before end for what
// it writes: the magnitude's digits (decimals + 1 at least), the point and
// the sign, never more than kMostFixedDigits.
inline constexpr std::size_t kMostFixedDigits = kMostFixedDigitsDecimals + 3;
char* WriteFixedDigits(char* end, bool negative, std::uint64_t magnitude, int decimals);

// One digit, the point and decimals digits (no point for 0), then the
// exponent with its sign and at least two digits: "1.2500000000e+01",
// "5.0000000000e-02". A negative value, -0 included, has its sign.
std::string ScientificDecimal(double value, int decimals);

// The double nearest to decimal text, read as strtod reads it in the C
// locale, as a whole: digits with at most one point, then an optional
// exponent. Nothing for text that is not one number as a whole, nor for a
// value beyond a double's range: one that overflows, or one that is not zero
// but underflows to it (a subnormal value is taken).
std::optional<double> ParseDecimalText(std::string_view text);

}  // namespace base
