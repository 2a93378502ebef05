#include "host_terminal/signal_guard.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

namespace host_terminal {

namespace {

constexpr std::array<int, 3> kTerminationSignals = {SIGHUP, SIGTERM, SIGINT};
// SIGQUIT asks for a core dump: the terminal is restored before it, as
// before a crash.
constexpr std::array<int, 6> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

constexpr std::size_t kResetCapacity = 256;

// Everything a signal handler touches: written before it is armed, read only
// while armed.
struct RestorePoint {
  int fd = -1;
  termios modes{};
  std::array<char, kResetCapacity> resetBytes{};
  std::size_t resetLength = 0;
};

RestorePoint restorePoint;
volatile sig_atomic_t restoreArmed = 0;
volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t hangUp = 0;

void OnTerminationSignal(int signalNumber) {
  if (signalNumber == SIGHUP) hangUp = 1;
  if (pendingSignal == 0) pendingSignal = signalNumber;
}

// The handler was installed with SA_RESETHAND: raising the signal again
// takes the default action (a core dump where the system keeps one).
void OnCrashSignal(int signalNumber) {
  RestoreTerminalNow();
  raise(signalNumber);
}

void Install(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  for (const int signalNumber : kTerminationSignals) Install(signalNumber, OnTerminationSignal, 0);
  for (const int signalNumber : kCrashSignals) Install(signalNumber, OnCrashSignal, SA_RESETHAND | SA_NODEFER);
  // A file size limit then fails the write with EFBIG, which the save
  // failure dialog offers to try again, instead of ending the program.
  Install(SIGXFSZ, SIG_IGN, 0);
}

int PendingTerminationSignal() { return pendingSignal; }

bool HangUpReceived() { return hangUp != 0; }

void ArmTerminalRestore(int fd, const termios& modes, std::string_view resetBytes) {
  restoreArmed = 0;
  if (fd < 0 || resetBytes.size() > kResetCapacity) return;
  restorePoint.fd = fd;
  restorePoint.modes = modes;
  resetBytes.copy(restorePoint.resetBytes.data(), resetBytes.size());
  restorePoint.resetLength = resetBytes.size();
  // The restore point is complete before a handler can see it armed.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  restoreArmed = 1;
}

void DisarmTerminalRestore() { restoreArmed = 0; }

void RestoreTerminalNow() {
  if (!restoreArmed) return;
  tcsetattr(restorePoint.fd, TCSANOW, &restorePoint.modes);
  pollfd ready{restorePoint.fd, POLLOUT, 0};
  if (poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0) {
    const ssize_t written = write(restorePoint.fd, restorePoint.resetBytes.data(), restorePoint.resetLength);
    static_cast<void>(written);
  }
}

}  // namespace host_terminal
