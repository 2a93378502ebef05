#pragma once

#include <termios.h>

#include <cstdio>
#include <optional>

namespace host_terminal {

// The terminal the program runs on: standard input and output, when both are
// terminals; otherwise there is none, and the program does not start.
// Opening it changes nothing on the terminal; the modes it had are kept for
// the restore.
class TerminalDevice {
 public:
  TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  bool Present() const { return fd_ >= 0; }
  // Pre: Present().
  int Fd() const { return fd_; }
  std::FILE* Input() const { return stdin; }
  std::FILE* Output() const { return stdout; }

  // The modes at the start; empty when they could not be read.
  const std::optional<termios>& StartModes() const { return startModes_; }
  // Puts the start modes back once the output so far has been sent.
  void RestoreStartModes() const;

 private:
  int fd_ = -1;
  std::optional<termios> startModes_;
};

}  // namespace host_terminal
