#include "platform/terminal/terminal_device.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform::terminal {

TerminalDevice::TerminalDevice() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    fd_ = STDOUT_FILENO;
    input_ = stdin;
    output_ = stdout;
  } else {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    std::FILE* stream = fdopen(fd, "r+");
    if (stream == nullptr) {
      close(fd);
      return;
    }
    fd_ = fd;
    ownsFd_ = true;
    input_ = stream;
    output_ = stream;
  }
  termios modes{};
  if (tcgetattr(fd_, &modes) == 0) startModes_ = modes;
}

TerminalDevice::~TerminalDevice() {
  if (ownsFd_) std::fclose(input_);
}

void TerminalDevice::RestoreStartModes() const {
  if (startModes_) tcsetattr(fd_, TCSADRAIN, &*startModes_);
}

}  // namespace platform::terminal
