#pragma once

#include <cstddef>
#include <string>

namespace base {

// A text for a row of the given width: one that is too long loses its
// middle to "...", so that its beginning and its end (a file's name) stay
// in view. Pre: width leaves room for the "..." and a character beside it.
std::string CutInTheMiddle(std::string text, std::size_t width);

}  // namespace base
