#pragma once

#include <string>
#include <string_view>

namespace platform::terminal {

// What the host needs to know about the terminal before it enters the full
// screen.
struct TerminalTraits {
  int colours = 0;  // 0 when the terminal description has none
  // Leaves the alternate screen, shows the cursor, resets attributes and the
  // keypad mode: what a crash must undo without curses.
  std::string resetBytes;
};

// Reads the terminfo description of $TERM for the terminal on fd and frees it
// again; writes nothing to the terminal. Without a description: no colours,
// no reset bytes.
TerminalTraits ProbeTerminal(int fd);

// Pure: a terminfo string without its padding specifications ("$<5>", "$<2*/>").
std::string WithoutPadding(std::string_view capability);

}  // namespace platform::terminal
