#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "e2e/pty_terminal.h"

namespace e2e {

// Thrown out of a step when the kill has landed.
struct KillLanded {};

// Thrown out of a step when an awaited screen did not come.
struct Stuck {
  std::string awaited;
  std::string screen;
};

// All rows of the terminal, one line each.
std::string ScreenText(const PtyTerminal& terminal);

// When the driver kills the program: delay after the start, or delay after
// the beginning of step fromStep; or, with onTemporaryIn, as soon as a
// temporary of the atomic writer (".NAME.XXXXXX") appears in that directory
// once step fromStep has begun, which is in the middle of a save.
struct KillMoment {
  std::chrono::microseconds delay{0};
  std::optional<int> fromStep;
  std::optional<std::filesystem::path> onTemporaryIn;

  static KillMoment AfterTheStart(std::chrono::microseconds delay) { return {delay, std::nullopt, std::nullopt}; }
  static KillMoment IntoStep(int step, std::chrono::microseconds delay) { return {delay, step, std::nullopt}; }
  static KillMoment AtATemporary(int step, std::filesystem::path directory) {
    return {std::chrono::microseconds(0), step, std::move(directory)};
  }
  static KillMoment Never() { return AfterTheStart(std::chrono::hours(1)); }
};

// The program in its pseudo-terminal and a thread of its own that kills it
// with SIGKILL at its moment, whatever the program is doing then. The steps
// of the work are numbered as they begin (the start is step 0); the kill
// notes the step that had begun last, the one whose keys the program may be
// working on.
class Driver {
 public:
  Driver(const std::string& program, const PtyOptions& options, KillMoment moment);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void BeginStep(int step);
  void Send(std::string_view bytes) { terminal_.Send(bytes); }
  // Waits for the condition; throws KillLanded once the kill has landed and
  // Stuck naming what after the timeout.
  void WaitUntil(const std::function<bool(const PtyTerminal&)>& condition, const std::string& what);
  void WaitText(int column, int row, std::string_view utf8);
  // Kills the program now unless the kill has landed, and returns how the
  // program ended.
  std::optional<ExitStatus> KillAndWait();
  // The step begun last when the kill landed; empty before it.
  std::optional<int> KilledInStep();
  PtyTerminal& Terminal() { return terminal_; }

 private:
  static std::set<pid_t> ChildrenOfThisThread();
  void Kill();
  void KillAtTheMoment();
  void KillOnATemporary();
  bool Armed() const { return !moment_.fromStep || step_ >= *moment_.fromStep; }

  // Read before the terminal starts the program, so that the program's
  // process is the one child not among them.
  std::set<pid_t> childrenBefore_ = ChildrenOfThisThread();
  PtyTerminal terminal_;
  // The program's process, which a pidfd names even once it has ended.
  int pidFd_ = -1;
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
  int step_ = 0;
  KillMoment moment_;
  std::chrono::steady_clock::time_point killAt_;
  int inotifyFd_ = -1;
  std::optional<int> killedInStep_;
  std::atomic<bool> killed_ = false;
  std::thread killer_;
};

}  // namespace e2e
