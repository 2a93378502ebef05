#include "host_terminal/terminal_probe.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace host_terminal {

namespace {

// In the order a crash restore sends them: attributes off while still on the
// alternate screen, then keypad and cursor, then back to the normal screen.
constexpr std::array<const char*, 4> kResetCapabilities = {"sgr0", "rmkx", "cnorm", "rmcup"};
static_assert(kResetCapabilities.size() == 4);

bool IsPresent(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// The variable with its value where the value is printable ASCII; a value
// that holds other bytes is not repeated, since a terminal might take them
// for commands.
std::string Named(std::string_view type) {
  const bool printable = std::ranges::all_of(type, [](char byte) { return byte > ' ' && byte < '\x7f'; });
  return printable ? "TERM=" + std::string(type) : "TERM";
}

}  // namespace

std::optional<std::string> ScreenRefusal(bool onTerminal, const TerminalTraits& traits) {
  if (!onTerminal) return "needs a terminal: standard input and output must both be one";
  if (traits.type.empty()) return "needs a terminal: TERM is not set";
  if (!traits.described) return "needs a terminal: " + Named(traits.type) + " has no terminfo description";
  if (!traits.addressesCursor) return "needs a terminal that can place the cursor: " + Named(traits.type) + " cannot";
  return std::nullopt;
}

std::string WithoutPadding(std::string_view capability) {
  std::string bytes;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const std::size_t end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    bytes += capability[i];
  }
  return bytes;
}

TerminalTraits ProbeTerminal(int fd) {
  TerminalTraits traits;
  const char* type = std::getenv("TERM");
  traits.type = type != nullptr ? type : "";
  int status = 0;
  if (traits.type.empty() || setupterm(traits.type.c_str(), fd, &status) != OK) return traits;
  traits.described = true;
  traits.addressesCursor = IsPresent(tigetstr("cup"));
  traits.colours = std::max(tigetnum("colors"), 0);
  for (const char* name : kResetCapabilities) {
    const char* value = tigetstr(name);
    if (IsPresent(value)) traits.resetBytes += WithoutPadding(value);
  }
  del_curterm(cur_term);
  return traits;
}

}  // namespace host_terminal
