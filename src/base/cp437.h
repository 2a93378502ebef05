#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Code page 437: the Unicode code point each byte shows on the screen.
// 00h shows as a blank; 01h..1Fh and 7Fh are the glyphs of the PC's
// character generator, not control characters.
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The CP437 byte for a code point, or -1 when code page 437 has no glyph for
// it. The glyph bytes 01h..1Fh and 7Fh are found only when withGlyphs is set:
// typed text never produces them.
constexpr int Cp437FromUnicode(char32_t codePoint, bool withGlyphs = true) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
  for (int byte = 0; byte < 256; ++byte) {
    const bool glyphByte = byte < 0x20 || byte == 0x7F;
    if (glyphByte && !withGlyphs) continue;
    if (kCp437ToUnicode[byte] == codePoint && byte != 0) return byte;
  }
  return -1;
}

// The UTF-8 bytes of a code point of the Basic Multilingual Plane, which
// holds every character of code page 437.
void AppendUtf8(std::string& out, char32_t codePoint);

// CP437 bytes as UTF-8, for the terminal and for tests.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text as CP437 bytes; throws std::invalid_argument for a character
// code page 437 does not have, or for malformed UTF-8.
std::string Utf8ToCp437(std::string_view utf8);

// UTF-8 text from outside (a setting, another program's message) as the
// screen shows it: CP437, with '?' for a character code page 437 does not
// have, a control character and a byte that is no UTF-8.
std::string Utf8ToShownCp437(std::string_view utf8);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
  }
};

// Decodes UTF-8 at compile time; a character outside code page 437 is a
// compile error (the throw cannot be evaluated in a constant expression).
template <std::size_t N>
consteval std::size_t Cp437Length(const Utf8Literal<N>& literal) {
  std::size_t length = 0;
  for (std::size_t i = 0; i + 1 < N; ++length) {
    const auto lead = static_cast<unsigned char>(literal.text[i]);
    i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  return length;
}

template <std::size_t Length, std::size_t N>
consteval std::array<char, Length + 1> ToCp437(const Utf8Literal<N>& literal) {
  std::array<char, Length + 1> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(literal.text[i]);
    char32_t codePoint = 0;
    std::size_t size = 1;
    if (lead < 0x80) {
      codePoint = lead;
    } else if (lead < 0xE0) {
      codePoint = lead & 0x1F;
      size = 2;
    } else if (lead < 0xF0) {
      codePoint = lead & 0x0F;
      size = 3;
    } else {
      codePoint = lead & 0x07;
      size = 4;
    }
    for (std::size_t k = 1; k < size; ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(literal.text[i + k]) & 0x3F);
    }
    i += size;
    const int byte = codePoint < 0x20 ? static_cast<int>(codePoint) : Cp437FromUnicode(codePoint);
    if (byte < 0) throw "character not in code page 437";
    out[o++] = static_cast<char>(byte);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kCp437Of = ToCp437<Cp437Length(L)>(L);

}  // namespace detail

// "Wollen Sie das Programm beenden ?"_cp: a source text (UTF-8) as the CP437
// bytes the program works with, converted at compile time.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
  return std::string_view(detail::kCp437Of<L>.data(), detail::kCp437Of<L>.size() - 1);
}

}  // namespace base
