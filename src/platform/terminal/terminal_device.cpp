/*
 * Keeps the terminal's modes from construction for a later restore; unless both standard streams
 * are terminals, fd_ stays -1.
 */
#include "platform/terminal/terminal_device.h"

#include <unistd.h>

namespace platform::terminal {

TerminalDevice::TerminalDevice() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  fd_ = STDOUT_FILENO;
  termios modes{};
  if (tcgetattr(fd_, &modes) == 0) startModes_ = modes;
}

void TerminalDevice::RestoreStartModes() const {
  if (startModes_) tcsetattr(fd_, TCSADRAIN, &*startModes_);
}

}  // namespace platform::terminal
