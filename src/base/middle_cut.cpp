/*
 * Shortens a text to exactly the given width.
 */
#include "base/middle_cut.h"

#include <string_view>

namespace base {

namespace {

constexpr std::string_view kCut = "...";

}  // namespace

std::string CutInTheMiddle(std::string text, std::size_t width) {
  if (text.size() <= width) return text;
  // Width 20 leaves 17 characters: 8 for the head, 9 for the tail.
  const std::size_t head = (width - kCut.size()) / 2;
  const std::size_t tail = width - kCut.size() - head;
  return text.substr(0, head) + std::string(kCut) + text.substr(text.size() - tail);
}

}  // namespace base
