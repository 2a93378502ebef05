#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// One cell as the terminal shows it. Colours are DOS colour numbers
// (0..15), -1 for the terminal's default colour.
struct Cell {
  std::string text;  // UTF-8
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// How the program ended: its exit code, or the signal that ended it.
struct ExitStatus {
  std::optional<int> code;
  std::optional<int> signal;
};

struct PtyOptions {
  std::vector<std::string> arguments;
  std::filesystem::path workingDirectory;
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";
  // Further variables of the program's environment, as name and value, or
  // removed for std::nullopt; set after the terminal's own, so that they win.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

// A program started in a pseudo-terminal (TERM=xterm-256color unless the
// options name another type) whose output
// drives libvterm, the terminal the tests look at. Columns and rows count
// from 1. Everything that waits pumps the program's output into the terminal
// and gives up after its timeout.
class PtyTerminal {
 public:
  PtyTerminal(const std::string& program, const PtyOptions& options);
  ~PtyTerminal();  // kills a program still running
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // The program's process.
  pid_t Pid() const { return pid_; }
  // Types bytes as the terminal's keyboard would send them.
  void Send(std::string_view bytes);
  // Pumps output until the condition holds; false when the timeout passed first.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);
  bool WaitForText(int column, int row, std::string_view utf8, std::chrono::milliseconds timeout = 5s);
  // Pumps output until the program has read everything typed so far.
  bool WaitUntilInputRead(std::chrono::milliseconds timeout = 5s);

  std::string Row(int row) const;  // all columns, UTF-8
  std::string Text(int column, int row, int length) const;
  Cell CellAt(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  int Bells() const { return bells_; }
  bool AlternateScreen() const { return alternateScreen_; }
  bool EverOnAlternateScreen() const { return everOnAlternateScreen_; }
  bool CursorVisible() const { return cursorVisible_; }

  // The size of the pseudo-terminal and the emulated terminal together; the
  // program gets SIGWINCH.
  void Resize(int columns, int rows);
  void Signal(int signalNumber);
  // Closes the terminal's side: the program's terminal hangs up.
  void HangUp();
  // Waits for the program's end, pumping its output meanwhile.
  std::optional<ExitStatus> WaitExit(std::chrono::milliseconds timeout = 10s);

  // The pseudo-terminal's modes now, and as they were before the program started.
  termios Modes() const;
  const termios& StartModes() const { return startModes_; }

 private:
  void Pump(std::chrono::milliseconds wait);
  void Feed(const char* bytes, std::size_t length);
  int DosColourOf(VTermColor colour) const;
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static void OnOutput(const char* bytes, std::size_t length, void* user);

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;  // for the input queue only
  termios startModes_{};
  std::optional<ExitStatus> exitStatus_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int bells_ = 0;
  bool alternateScreen_ = false;
  bool everOnAlternateScreen_ = false;
  bool cursorVisible_ = true;
};

bool SameModes(const termios& a, const termios& b);

}  // namespace e2e
