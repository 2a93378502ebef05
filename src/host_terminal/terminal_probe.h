#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host_terminal {

// What the host needs to know about the terminal before it enters the full
// screen.
struct TerminalTraits {
  std::string type;              // $TERM; empty when it is unset
  bool described = false;        // terminfo has a description of the type
  bool addressesCursor = false;  // the description moves the cursor to any place (cup)
  int colours = 0;               // 0 when the terminal description has none
  // Leaves the alternate screen, shows the cursor, resets attributes and the
  // keypad mode: what a crash must undo without curses.
  std::string resetBytes;
};

// Reads the terminfo description of $TERM for the terminal on fd and frees it
// again; writes nothing to the terminal. Without a description: no colours,
// no reset bytes.
TerminalTraits ProbeTerminal(int fd);

// Pure: why the program's screen cannot be shown (standard input and output
// are no terminal, onTerminal false; TERM unset or unknown; a terminal that
// cannot place the cursor, such as TERM=dumb), as the one line that refuses
// the start says it, with TERM's value only where it is printable ASCII;
// nothing when the screen can be shown.
std::optional<std::string> ScreenRefusal(bool onTerminal, const TerminalTraits& traits);

// Pure: a terminfo string without its padding specifications ("$<5>", "$<2*/>").
std::string WithoutPadding(std::string_view capability);

}  // namespace host_terminal
