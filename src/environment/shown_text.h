#pragma once

#include <string>
#include <string_view>

namespace environment {

// Text from outside (a file's name, a word of a configuration file) as a
// message on standard error may show it: printable ASCII and well-formed
// UTF-8 of the characters from U+00A0 up stay, every other byte or
// sequence becomes '?', so that nothing in it reaches the terminal as a
// control code (C0, DEL, C1 or a byte a terminal might take for one).
std::string ShownText(std::string_view text);

}  // namespace environment
