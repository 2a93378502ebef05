#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pc/machine.h"

namespace host_terminal {

// The real host: the PC of the program shown in a terminal through ncursesw.
// Constructing it changes nothing on the terminal; the full screen is
// entered the first time the program waits (for a key or a delay), so a
// program that ends before that (the banner, a refused start) leaves the
// terminal as it was.
class TerminalHost {
 public:
  // printer and commandProcessor: the host's devices the machine's programs
  // print on and run the command processor with.
  TerminalHost(pc::PrinterPort& printer, pc::CommandProcessor& commandProcessor);
  ~TerminalHost();  // restores the terminal if Shutdown was not called
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  pc::Machine& machine();

  // Why the program's screen cannot be shown here (see ScreenRefusal in
  // terminal_probe.h); nothing when it can. Asked before the program
  // touches its data, so that a start without a usable terminal leaves no
  // file behind.
  std::optional<std::string> ScreenRefusal() const;

  // Hang-up, termination and interrupt set a flag that the next key wait or
  // delay turns into TerminationRequested; crash signals restore the
  // terminal and then take their default action.
  void InstallSignalHandlers();

  // Leaves the full screen and restores the terminal as it was before the
  // start. With keepScreenText, the text the program left on rows 1 up to
  // the cursor's row is then written to standard output, so that a closing
  // message stays readable, as it would on the DOS screen.
  void Shutdown(bool keepScreenText);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host_terminal
