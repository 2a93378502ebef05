#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

// Whether two names are the same but for the case of their ASCII letters,
// as DOS and FAT see file names.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace platform
