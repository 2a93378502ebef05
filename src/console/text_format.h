#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// text followed by blanks up to width characters; a longer text stays whole.
std::string PadRight(std::string_view text, std::size_t width);

// Blanks up to width characters followed by text; a longer text stays whole.
std::string PadLeft(std::string_view text, std::size_t width);

// The decimal digits of value, with leading blanks up to width characters;
// a wider number is written in full.
std::string RightAligned(std::int64_t value, int width);

// value with the given number of decimals (rounded), leading blanks up to
// width characters; a wider number is written in full.
std::string FixedAligned(double value, int decimals, int width);

// The two above appended to out: the printouts build their lines in one
// string.
void AppendRightAligned(std::string& out, std::int64_t value, int width);
void AppendFixedAligned(std::string& out, double value, int decimals, int width);

}  // namespace console
