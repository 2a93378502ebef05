#pragma once

#include <string>
#include <string_view>

#include "base/cp437.h"

namespace testing_support {

// What the screen and printout tests build their expected rows from. The
// screen tests compare rows as UTF-8 text, so widths count characters, not
// bytes.

// piece count times: Rep("─", 78) is a frame's edge.
inline std::string Rep(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

inline std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

// The characters of utf8.
inline int Utf8Length(std::string_view utf8) {
  int length = 0;
  for (const char c : utf8) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return length;
}

// utf8 followed by blanks up to width characters.
inline std::string Pad(std::string_view utf8, int width) {
  return std::string(utf8) + Blanks(width - Utf8Length(utf8));
}

// The first count characters of utf8.
inline std::string Utf8Prefix(std::string_view utf8, int count) {
  std::size_t end = 0;
  for (int taken = 0; end < utf8.size(); ++end) {
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && taken++ == count) break;
  }
  return std::string(utf8.substr(0, end));
}

// Between the tests' UTF-8 and the program's CP437.
inline std::string Cp(std::string_view utf8) { return base::Utf8ToCp437(utf8); }
inline std::string Utf8(std::string_view cp437) { return base::Cp437ToUtf8(cp437); }

}  // namespace testing_support
