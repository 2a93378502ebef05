/*
 * Takes standard output as the terminal's descriptor and reads its modes; if that reading fails,
 * RestoreStartModes later does nothing.
 */
#include "host_terminal/terminal_device.h"

#include <unistd.h>

namespace host_terminal {

TerminalDevice::TerminalDevice() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  fd_ = STDOUT_FILENO;
  termios modes{};
  if (tcgetattr(fd_, &modes) == 0) startModes_ = modes;
}

void TerminalDevice::RestoreStartModes() const {
  if (startModes_) tcsetattr(fd_, TCSADRAIN, &*startModes_);
}

}  // namespace host_terminal
