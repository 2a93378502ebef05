/*
 * Runs a program in a pseudo-terminal and lets libvterm turn its output into a screen that tests
 * can read. The constructor forks the child, holds it at a pipe until the starting modes are
 * saved, then lets it go. Output moves only inside Pump, which WaitFor calls between checks of its
 * condition; the screen accessors show whatever Pump has fed so far. Pump also collects the
 * child's exit, so exitStatus_ is filled nowhere else. The libvterm callbacks run during that
 * feeding and record the bell count, the alternate screen and the cursor's visibility.
 */
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "support/screen_text.h"

namespace e2e {

namespace {

// xterm's colour order (ANSI) against the DOS order: blue and red, cyan and
// brown change places.
constexpr std::array<int, 8> kDosOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The lead byte holds the top bits, each following byte six more. "║", U+2551, takes the
// three-byte branch: E2, 95, 91.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The child's side between fork and exec: a clean signal state, the
// terminal type, no size, locale or user's configuration file from the
// test's environment.
[[noreturn]] void ExecProgram(const std::string& program, const PtyOptions& options, int startGate) {
  char go = 0;
  // Blocks until the parent writes its byte. If the parent closes the gate without writing, read
  // returns 0 and the program is not started.
  if (read(startGate, &go, 1) != 1) _exit(126);
  // A blocked signal mask and ignored signals survive exec, so both are put back before the
  // program could inherit them.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGSEGV, SIGWINCH}) signal(signalNumber, SIG_DFL);
  if (chdir(options.workingDirectory.c_str()) != 0) _exit(126);
  setenv("TERM", options.term.c_str(), 1);
  setenv("LANG", "C", 1);
  for (const char* name : {"LC_ALL", "LC_CTYPE", "TERMINFO"}) unsetenv(name);
  // A stale size in the environment must not win over the terminal's own.
  setenv("COLUMNS", "132", 1);
  setenv("LINES", "50", 1);
  setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
  // Applied in order, so a later entry for the same name wins over an earlier one.
  for (const auto& [name, value] : options.environment) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  // The pointers borrow from program and options, which stay alive until exec replaces the
  // process. The null at the end is what execv needs to find the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv failed. _exit leaves out the exit handlers and stdio buffers copied
  // from the test process.
  _exit(127);
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& program, const PtyOptions& options) {
  int gate[2];
  // Close-on-exec keeps both ends of the gate out of the started program.
  if (pipe2(gate, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // With its own copy of the write end open, the child would never see the end of the pipe if
    // the parent failed.
    close(gate[1]);
    ExecProgram(program, options, gate[0]);
  }
  close(gate[0]);
  // The modes are taken while the child still waits at the gate.
  tcgetattr(master_, &startModes_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // O_NOCTTY keeps this terminal from becoming the test process's controlling one. While the
  // descriptor is open, the program's exit does not hang up the pair.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  const ssize_t opened = write(gate[1], "g", 1);
  close(gate[1]);
  if (opened != 1) throw std::runtime_error("cannot start the program");

  // The program may already be writing by now; its output waits in the kernel until the first
  // Pump. libvterm takes rows before columns.
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtyTerminal::OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  // Static because libvterm keeps the pointer, not a copy. The entries go by position: the fourth
  // is for terminal properties, the fifth for the bell.
  static const VTermScreenCallbacks kCallbacks = {
      nullptr, nullptr, nullptr, &PtyTerminal::OnTermProp, &PtyTerminal::OnBell, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Gives libvterm a second buffer, so that drawing on the alternate screen leaves the normal
  // one's text in place.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  // A known exit status means the child was already collected, and its process number may since
  // belong to another process.
  if (!exitStatus_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  vterm_free(vterm_);
}

void PtyTerminal::Send(std::string_view bytes) {
  // write may take only part of the bytes; the rest goes out on the next round.
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) throw std::runtime_error("cannot type into the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtyTerminal::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so even a zero timeout tests the condition once, and text
    // already on the screen counts at once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pump(10ms);
  }
}

bool PtyTerminal::WaitForText(int column, int row, std::string_view utf8, std::chrono::milliseconds timeout) {
  // Text takes a number of cells, not bytes: "Menü" has five bytes but fills four cells.
  const int length = testing_support::Utf8Length(utf8);
  return WaitFor([&] { return Text(column, row, length) == utf8; }, timeout);
}

bool PtyTerminal::WaitUntilInputRead(std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        int pending = 0;
        // Asked on the program's side of the pair, where typed bytes wait. An empty queue means
        // they were read, not that their effect is on the screen yet.
        return ioctl(slave_, FIONREAD, &pending) == 0 && pending == 0;
      },
      timeout);
}

std::string PtyTerminal::Row(int row) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  return Text(1, row, columns);
}

std::string PtyTerminal::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) text += CellAt(c, row).text;
  return text;
}

int PtyTerminal::DosColourOf(VTermColor colour) const {
  // Default colours are asked for first, because they also carry an indexed or RGB value that
  // would otherwise be translated.
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    const int index = colour.indexed.idx;
    // The low three bits pick the hue, bit 3 is brightness: index 9, bright red, gives 4 + 8 = 12.
    // Indices from 16 up have no DOS number.
    return index < 16 ? kDosOfAnsi[index & 7] + (index & 8) : -1;
  }
  // An RGB colour counts as a DOS colour only if it equals one of the first 16 palette entries
  // exactly; the first match wins.
  for (int index = 0; index < 16; ++index) {
    VTermColor palette;
    vterm_state_get_palette_color(vterm_obtain_state(vterm_), index, &palette);
    vterm_screen_convert_color_to_rgb(screen_, &palette);
    if (palette.rgb.red == colour.rgb.red && palette.rgb.green == colour.rgb.green &&
        palette.rgb.blue == colour.rgb.blue) {
      return kDosOfAnsi[index & 7] + (index & 8);
    }
  }
  return -1;
}

Cell PtyTerminal::CellAt(int column, int row) const {
  VTermScreenCell cell{};
  // libvterm counts from 0, row first: column 1, row 5 becomes {4, 0}.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  Cell result;
  // A cell never written holds 0 and reads as a blank, so rows compare equal to strings padded
  // with spaces.
  AppendUtf8(result.text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  result.foreground = DosColourOf(cell.fg);
  result.background = DosColourOf(cell.bg);
  result.bold = cell.attrs.bold;
  result.blink = cell.attrs.blink;
  result.reverse = cell.attrs.reverse;
  return result;
}

int PtyTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int PtyTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

void PtyTerminal::Resize(int columns, int rows) {
  // The emulator is resized first, so that what the program redraws after SIGWINCH meets a screen
  // of the new size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signalNumber) { kill(pid_, signalNumber); }

// Both descriptors must go, and -1 tells Pump, OnOutput and the destructor so. Send throws from
// here on.
void PtyTerminal::HangUp() {
  close(slave_);
  slave_ = -1;
  close(master_);
  master_ = -1;
}

std::optional<ExitStatus> PtyTerminal::WaitExit(std::chrono::milliseconds timeout) {
  WaitFor([&] { return exitStatus_.has_value(); }, timeout);
  // Pump reads before it looks for the exit, so output written in between may still be queued;
  // this last round fetches it.
  if (exitStatus_) Pump(0ms);
  return exitStatus_;
}

termios PtyTerminal::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

void PtyTerminal::Pump(std::chrono::milliseconds wait) {
  if (master_ >= 0) {
    pollfd output{master_, POLLIN, 0};
    int timeout = static_cast<int>(wait.count());
    while (poll(&output, 1, timeout) == 1 && (output.revents & POLLIN) != 0) {
      std::array<char, 4096> buffer;
      const ssize_t got = read(master_, buffer.data(), buffer.size());
      if (got <= 0) break;
      Feed(buffer.data(), static_cast<std::size_t>(got));
      // Only the first poll waits; the following ones just drain what is ready.
      timeout = 0;
    }
  } else {
    // Without a terminal this is a plain sleep, which keeps WaitFor from spinning while it waits
    // for the exit.
    poll(nullptr, 0, static_cast<int>(wait.count()));
  }
  int status = 0;
  if (!exitStatus_ && waitpid(pid_, &status, WNOHANG) == pid_) {
    exitStatus_ = ExitStatus{};
    if (WIFEXITED(status)) exitStatus_->code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exitStatus_->signal = WTERMSIG(status);
  }
}

void PtyTerminal::Feed(const char* bytes, std::size_t length) {
  vterm_input_write(vterm_, bytes, length);
  vterm_screen_flush_damage(screen_);
}

int PtyTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto& terminal = *static_cast<PtyTerminal*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) {
    terminal.alternateScreen_ = value->boolean;
    // Stays true after the program has gone back to the normal screen.
    terminal.everOnAlternateScreen_ = terminal.everOnAlternateScreen_ || value->boolean;
  }
  if (prop == VTERM_PROP_CURSORVISIBLE) terminal.cursorVisible_ = value->boolean;
  return 1;
}

int PtyTerminal::OnBell(void* user) {
  ++static_cast<PtyTerminal*>(user)->bells_;
  return 1;
}

// Answers of the terminal (to status queries) go back to the program.
void PtyTerminal::OnOutput(const char* bytes, std::size_t length, void* user) {
  const int master = static_cast<PtyTerminal*>(user)->master_;
  if (master >= 0) static_cast<void>(write(master, bytes, length));
}

// Compared field by field, since comparing the whole structure's bytes would include any padding.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace e2e
