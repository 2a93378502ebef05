#pragma once

#include <exception>

namespace platform {

// Thrown by a host from a key wait or a delay when a hang-up or termination
// signal has arrived: the program unwinds to its end, saving its data on the
// way, and exits with 128 + the signal's number.
class TerminationRequested : public std::exception {
 public:
  explicit TerminationRequested(int signalNumber) : signalNumber_(signalNumber) {}
  int SignalNumber() const { return signalNumber_; }
  const char* what() const noexcept override { return "termination requested by signal"; }

 private:
  int signalNumber_;
};

}  // namespace platform
