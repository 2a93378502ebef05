#include "e2e/crash_driver.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kWaitTimeout = 10s;

}  // namespace

std::string ScreenText(const PtyTerminal& terminal) {
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += terminal.Row(row) + "\n";
  return screen;
}

std::set<pid_t> Driver::ChildrenOfThisThread() {
  std::ifstream list("/proc/thread-self/children");
  std::set<pid_t> children;
  for (pid_t pid = 0; list >> pid;) children.insert(pid);
  return children;
}

Driver::Driver(const std::string& program, const PtyOptions& options, std::chrono::microseconds killDelay,
               std::optional<int> fromStep)
    : terminal_(program, options),
      killDelay_(killDelay),
      killStep_(fromStep),
      killAt_(fromStep ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + killDelay) {
  for (const pid_t pid : ChildrenOfThisThread()) {
    if (childrenBefore_.contains(pid)) continue;
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0) throw std::runtime_error("pidfd_open failed");
    pidFd_ = static_cast<int>(fd);
  }
  if (pidFd_ < 0) throw std::runtime_error("the program's process is not a child of this thread");
  killer_ = std::thread(&Driver::KillAtTheMoment, this);
}

Driver::~Driver() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopping_.notify_all();
  killer_.join();
  ::close(pidFd_);
}

void Driver::BeginStep(int step) {
  {
    const std::lock_guard lock(mutex_);
    step_ = step;
    if (step != killStep_) return;
    killAt_ = std::chrono::steady_clock::now() + killDelay_;
  }
  stopping_.notify_all();
}

// Pre: mutex_ is held.
void Driver::Kill() {
  if (killed_) return;
  ::syscall(SYS_pidfd_send_signal, pidFd_, SIGKILL, nullptr, 0);
  killedInStep_ = step_;
  killed_ = true;
}

// The moment may move once, when the step it counts from begins.
void Driver::KillAtTheMoment() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (std::chrono::steady_clock::now() >= killAt_) {
      Kill();
      return;
    }
    if (killAt_ == std::chrono::steady_clock::time_point::max()) {
      stopping_.wait(lock);
    } else {
      stopping_.wait_until(lock, killAt_);
    }
  }
}

void Driver::WaitUntil(const std::function<bool(const PtyTerminal&)>& condition, const std::string& what) {
  const bool met = terminal_.WaitFor([&] { return killed_ || condition(terminal_); }, kWaitTimeout);
  if (killed_) throw KillLanded{};
  if (!met) throw Stuck{what, ScreenText(terminal_)};
}

void Driver::WaitText(int column, int row, std::string_view utf8) {
  const int length =
      static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  WaitUntil([=, text = std::string(utf8)](const PtyTerminal& t) { return t.Text(column, row, length) == text; },
            std::string(utf8) + " at row " + std::to_string(row));
}

std::optional<ExitStatus> Driver::KillAndWait() {
  {
    const std::lock_guard lock(mutex_);
    Kill();
  }
  return terminal_.WaitExit();
}

std::optional<int> Driver::KilledInStep() {
  const std::lock_guard lock(mutex_);
  return killedInStep_;
}

}  // namespace e2e
