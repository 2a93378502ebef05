#pragma once

#include <string>
#include <string_view>

namespace host_printers {

// The text of TAFELINO_PRINTER, or of a path or name taken from it, as the
// program shows it. The setting holds the environment's bytes: the
// terminal's UTF-8 as a rule, but any byte may be in it.

// For a message on the terminal: the UTF-8 characters as they are; a
// control character (C0, DEL and C1, which a terminal takes for commands)
// and a byte that is no UTF-8 as \xHH, a backslash as \\, so that the
// message shows every byte and changes nothing on the terminal.
std::string EscapedSettingText(std::string_view setting);

// For the screen: CP437, with '?' for a character code page 437 does not
// have, a control character and a byte that is no UTF-8.
std::string Cp437SettingText(std::string_view setting);

}  // namespace host_printers
