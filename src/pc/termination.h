#pragma once

#include <exception>

namespace pc {

// Thrown by a host from a key wait or a delay when the program must end where
// it stands: a hang-up or termination signal has arrived, or the user asked
// for the end where the host cannot show the program's screen (F10 at the
// notice of a terminal too small). The program unwinds to its end, saving its
// data on the way, and exits with ExitCode().
class TerminationRequested : public std::exception {
 public:
  // signalNumber 0 stands for the user's own end.
  explicit TerminationRequested(int signalNumber) : signalNumber_(signalNumber) {}
  static TerminationRequested ByTheUser() { return TerminationRequested(0); }

  int SignalNumber() const { return signalNumber_; }
  // 0 for the user's end, as after F10 and J; 128 + the signal's number
  // otherwise.
  int ExitCode() const { return signalNumber_ == 0 ? 0 : kSignalExitBase + signalNumber_; }
  const char* what() const noexcept override { return "termination requested"; }

 private:
  static constexpr int kSignalExitBase = 128;
  int signalNumber_;
};

}  // namespace pc
