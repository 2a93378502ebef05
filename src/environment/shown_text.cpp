#include "environment/shown_text.h"

#include <algorithm>
#include <cstddef>

namespace environment {

namespace {

constexpr char kReplacement = '?';

struct Utf8Form {
  unsigned char leadMask;  // the lead byte's value bits
  std::size_t length;
  char32_t least;  // the least code point of this length: shorter forms are malformed
};

// The form of a sequence by its lead byte; length 0 for a byte that leads none.
Utf8Form FormOf(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return {0x1F, 2, 0x80};
  if ((lead & 0xF0) == 0xE0) return {0x0F, 3, 0x800};
  if ((lead & 0xF8) == 0xF0) return {0x07, 4, 0x10000};
  return {0, 0, 0};
}

struct Sequence {
  std::size_t length = 0;  // 0: no well-formed sequence
  char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence at the start of text.
Sequence SequenceAt(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const Utf8Form form = FormOf(lead);
  if (form.length == 0 || text.size() < form.length) return {};
  char32_t codePoint = lead & form.leadMask;
  for (std::size_t i = 1; i < form.length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool wellFormed =
      codePoint >= form.least && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
  return wellFormed ? Sequence{form.length, codePoint} : Sequence{};
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    const Sequence sequence = byte >= 0x80 ? SequenceAt(text) : Sequence{1, byte};
    // A malformed byte is replaced on its own, a control character whole.
    const std::size_t length = std::max<std::size_t>(sequence.length, 1);
    const bool printable = sequence.codePoint >= 0xA0 || (sequence.codePoint >= 0x20 && sequence.codePoint < 0x7F);
    if (sequence.length > 0 && printable) {
      shown += text.substr(0, length);
    } else {
      shown += kReplacement;
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace environment
