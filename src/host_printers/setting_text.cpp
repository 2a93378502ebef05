/*
 * Makes a setting fit to be shown in a message. The text is walked one UTF-8 sequence at a time:
 * printable characters are copied, while control characters and bytes that form no sequence appear
 * as \x and two hex digits. A second function converts a setting to CP437 through the base
 * library.
 */
#include "host_printers/setting_text.h"

#include <array>
#include <cstddef>

#include "base/cp437.h"

namespace host_printers {

namespace {

constexpr char32_t kFirstPrintableAboveC1 = 0xA0;

// The length of the UTF-8 sequence at text[i], or 0 when none begins there.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  // A sequence cut off by the end of the text counts as none, which also keeps the loop below
  // within bounds.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Pre: sequence is one whole UTF-8 sequence.
char32_t CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C3 A9 that is 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t codePoint = sequence.size() == 1 ? lead : lead & (0x7F >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return codePoint;
}

// Leaves out the controls below 0x20, DEL, and the range 0x80 to 0x9F.
bool Printable(char32_t codePoint) {
  return (codePoint >= 0x20 && codePoint < 0x7F) || codePoint >= kFirstPrintableAboveC1;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

}  // namespace

std::string EscapedSettingText(std::string_view setting) {
  std::string text;
  for (std::size_t i = 0; i < setting.size();) {
    const std::size_t length = SequenceLength(setting, i);
    if (length != 0 && Printable(CodePoint(setting.substr(i, length)))) {
      text += setting.substr(i, length);
      // A doubled backslash keeps a typed "\x0a" apart from an escaped line feed.
      if (setting[i] == '\\') text += '\\';
      i += length;
      continue;
    }
    // A stray byte is escaped alone and reading resumes at the next one; an unprintable character
    // has all its bytes escaped, so U+0085 becomes "\xc2\x85".
    for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
      AppendEscaped(text, static_cast<unsigned char>(setting[i + k]));
    }
    i += length == 0 ? 1 : length;
  }
  return text;
}

std::string Cp437SettingText(std::string_view setting) { return base::Utf8ToShownCp437(setting); }

}  // namespace host_printers
