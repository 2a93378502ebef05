/*
 * Converts text between CP437 bytes and UTF-8, with the header's table serving both directions.
 * Both readers of UTF-8 go through SequenceAt, which reports malformed input as size 0 instead of
 * throwing. Utf8ToCp437 turns that into an exception by way of DecodeUtf8, while Utf8ToShownCp437
 * writes '?' and goes on.
 */
#include "base/cp437.h"

#include <stdexcept>

namespace base {

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

namespace {

struct Sequence {
  char32_t codePoint = 0;
  std::size_t size = 0;  // 0: no UTF-8 sequence begins there
};

// The UTF-8 sequence at text[i].
Sequence SequenceAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t size = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
  // A sequence cut off by the end of the text counts as malformed, which keeps the loop below
  // within the text.
  if (size == 0 || i + size > text.size()) return {};
  // The shift leaves the payload bits of a longer sequence's lead byte: 0x1F for size 2, 0x0F for
  // 3, 0x07 for 4. C3 BC gives 3, then 3 << 6 | 0x3C = 0xFC.
  char32_t codePoint = size == 1 ? lead : lead & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, size};
}

// Reads one code point at text[i]; advances i.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const Sequence sequence = SequenceAt(text, i);
  if (sequence.size == 0) throw std::invalid_argument("malformed UTF-8");
  i += sequence.size;
  return sequence.codePoint;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (const char c : cp437) AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t codePoint = DecodeUtf8(utf8, i);
    // Control characters keep their value, since the table holds only glyphs for those bytes: a
    // line feed stays 0Ah, and U+25D9 becomes 0Ah too.
    const int byte = codePoint < 0x20 ? static_cast<int>(codePoint) : Cp437FromUnicode(codePoint);
    if (byte < 0) throw std::invalid_argument("character not in code page 437");
    out += static_cast<char>(byte);
  }
  return out;
}

std::string Utf8ToShownCp437(std::string_view utf8) {
  std::string shown;
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence sequence = SequenceAt(utf8, i);
    const int byte = sequence.size == 0 ? -1 : Cp437FromUnicode(sequence.codePoint, false);
    shown += byte < 0 ? '?' : static_cast<char>(byte);
    // A malformed byte is skipped alone, so the loop still advances and a valid sequence right
    // after it is read.
    i += sequence.size == 0 ? 1 : sequence.size;
  }
  return shown;
}

}  // namespace base
