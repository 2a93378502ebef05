/*
 * Runs the program in a pseudo-terminal while a second thread kills it at a planned moment. The
 * constructor finds the new process, opens a pidfd on it and starts one of two killer loops: one
 * sleeps until a point in time, the other watches a directory through inotify. The caller numbers
 * its steps with BeginStep, and the mutex guards that number, the kill time and the stop flag,
 * which the killer thread reads. A waiting step learns of the kill from the atomic killed_ and
 * leaves by an exception.
 */
#include "e2e/crash_driver.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "support/screen_text.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kWaitTimeout = 10s;
// How often the watching thread looks whether it is to stop.
constexpr int kPollMilliseconds = 5;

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

Driver::Driver(const std::string& program, const PtyOptions& options, KillMoment moment)
    : terminal_(program, options),
      moment_(std::move(moment)),
      killAt_(moment_.fromStep ? std::chrono::steady_clock::time_point::max()
                               : std::chrono::steady_clock::now() + moment_.delay) {
  for (const pid_t pid : ChildrenOfThisThread()) {
    if (childrenBefore_.contains(pid)) continue;
    // The constructor has to run on the thread that starts the program, as the list it compares
    // holds the children of the calling thread alone.
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0) throw std::runtime_error("pidfd_open failed");
    pidFd_ = static_cast<int>(fd);
  }
  if (pidFd_ < 0) throw std::runtime_error("the program's process is not a child of this thread");
  if (moment_.onTemporaryIn) {
    inotifyFd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotifyFd_ < 0 || ::inotify_add_watch(inotifyFd_, moment_.onTemporaryIn->c_str(), IN_CREATE) < 0) {
      throw std::runtime_error("cannot watch the data directory");
    }
    killer_ = std::thread(&Driver::KillOnATemporary, this);
  } else {
    killer_ = std::thread(&Driver::KillAtTheMoment, this);
  }
}

// The killer is joined before the descriptors are closed, since it may still poll or send a signal
// through them. The watching loop is not woken by the notification but sees stop_ after its next
// poll.
Driver::~Driver() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopping_.notify_all();
  killer_.join();
  ::close(pidFd_);
  if (inotifyFd_ >= 0) ::close(inotifyFd_);
}

void Driver::BeginStep(int step) {
  {
    const std::lock_guard lock(mutex_);
    step_ = step;
    // With a watched directory there is no time to set; KillOnATemporary compares step_ itself
    // through Armed.
    if (step != moment_.fromStep || moment_.onTemporaryIn) return;
    killAt_ = std::chrono::steady_clock::now() + moment_.delay;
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
    // The clock's maximum means that the step has not begun, so the thread sleeps until BeginStep
    // or the destructor notifies it, then looks at both again.
    if (killAt_ == std::chrono::steady_clock::time_point::max()) {
      stopping_.wait(lock);
    } else {
      stopping_.wait_until(lock, killAt_);
    }
  }
}

// Reads the directory's creations as they come; the first temporary once
// armed is the moment.
void Driver::KillOnATemporary() {
  alignas(inotify_event) std::array<char, 4096> events;
  for (;;) {
    pollfd watch{inotifyFd_, POLLIN, 0};
    ::poll(&watch, 1, kPollMilliseconds);
    bool temporary = false;
    for (ssize_t got = 0; (got = ::read(inotifyFd_, events.data(), events.size())) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
        temporary = temporary || (event->len > 0 && event->name[0] == '.');
        // The name follows the fixed part, and len includes its padding, so the sum leads to the
        // next record.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    const std::lock_guard lock(mutex_);
    if (stop_) return;
    // The flag starts false in each round, so a temporary seen before the step began is forgotten.
    if (temporary && Armed()) {
      Kill();
      return;
    }
  }
}

void Driver::WaitUntil(const std::function<bool(const PtyTerminal&)>& condition, const std::string& what) {
  const bool met = terminal_.WaitFor([&] { return killed_ || condition(terminal_); }, kWaitTimeout);
  // A kill also ends the wait with success, so killed_ is tested before the result.
  if (killed_) throw KillLanded{};
  if (!met) throw Stuck{what, ScreenText(terminal_)};
}

void Driver::WaitText(int column, int row, std::string_view utf8) {
  const int length = testing_support::Utf8Length(utf8);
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
