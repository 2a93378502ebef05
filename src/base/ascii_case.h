#pragma once

#include <algorithm>
#include <string_view>

namespace base {

// The letter in lower case where it is an ASCII capital; any other byte as
// it is, whatever the locale.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same but for the case of their ASCII letters,
// as DOS and FAT see file names.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace base
