// The program's start to its drawn main menu in an 80 x 25 pseudo-terminal,
// on the full data set (bench/full_data_set.h), in turn with bare_frame, a
// bare ncursesw program that paints the same frame: the time from the
// process's start to the moment the terminal's screen (libvterm reading the
// output) shows every character of the frame, and the peak resident memory
// (VmHWM) at that moment; the medians of both and their ratios. After the
// runs the two screens are compared cell by cell, colours included, so that
// the floor is known to have painted the same frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "full_data_set.h"
#include "paired_figures.h"
#include "pc/machine.h"
#include "print_bench_support.h"
#include "screen_base/main_menu_drawing.h"
#include "screen_base/program_context.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = pc::VideoMemory::kColumns;
constexpr int kRows = pc::VideoMemory::kRows;
constexpr std::uint8_t kLightGrey = 7;
constexpr int kFrameTimeoutMs = 10'000;
constexpr double kKilobytesPerMegabyte = 1024.0;

// The frame file bare_frame reads.
struct FrameCell {
  std::uint32_t character;  // Unicode
  std::uint32_t attribute;  // DOS
};
struct Frame {
  std::uint32_t cursorColumn;
  std::uint32_t cursorRow;
  std::array<std::array<FrameCell, kColumns>, kRows> cells;
};

class NoPrinter : public pc::PrinterPort {
 public:
  bool Write(std::string_view) override { return true; }
  std::uint8_t Status() override { return 144; }
};

// The date the program shows: the host's local date.
pc::DosDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_year + 1900)};
}

// The main menu as the program draws it at its start in the directory on a
// colour terminal, today.
Frame MainMenuFrame(const fs::path& directory) {
  print_bench::SilentHost host(Today());
  NoPrinter printer;
  pc::Machine machine(host, host, host, printer, host);
  screen_base::ProgramContext context(machine, directory);
  context.cells.SelectVideoSegment();
  context.console().SetTextAttr(kLightGrey);
  context.console().ClearScreen();
  store::SetDefaults(context.tables(), machine.clock.Today());
  context.data.LoadData();
  if (context.data.RecountCardAccounts()) throw std::logic_error("the data set's counts disagree with its cards");
  screen_base::DrawMainMenu(context);
  Frame frame{};
  frame.cursorColumn = static_cast<std::uint32_t>(context.console().WhereX());
  frame.cursorRow = static_cast<std::uint32_t>(context.console().WhereY());
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      frame.cells[row - 1][column - 1] = {base::kCp437ToUnicode[machine.video.CharAt(column, row)],
                                          machine.video.AttrAt(column, row)};
    }
  }
  return frame;
}

// A cell as the terminal shows it.
struct ShownCell {
  VTermScreenCell cell;
  friend bool operator==(const ShownCell& a, const ShownCell& b) {
    return a.cell.chars[0] == b.cell.chars[0] && vterm_color_is_equal(&a.cell.fg, &b.cell.fg) &&
           vterm_color_is_equal(&a.cell.bg, &b.cell.bg) && a.cell.attrs.bold == b.cell.attrs.bold &&
           a.cell.attrs.blink == b.cell.attrs.blink && a.cell.attrs.reverse == b.cell.attrs.reverse;
  }
};

// A pseudo-terminal of 80 x 25 whose output drives libvterm.
class PseudoTerminal {
 public:
  PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    winsize size{};
    size.ws_col = kColumns;
    size.ws_row = kRows;
    ::ioctl(master_, TIOCSWINSZ, &size);
    slaveName_ = ::ptsname(master_);
    vterm_ = vterm_new(kRows, kColumns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PseudoTerminal::Answer, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~PseudoTerminal() {
    vterm_free(vterm_);
    ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& SlaveName() const { return slaveName_; }

  // Feeds the output to the screen until it shows the frame's characters;
  // false when the timeout passed first.
  bool AwaitFrame(const Frame& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameTimeoutMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Pump(static_cast<int>(left.count()))) return false;
      while (Pump(0)) {
      }
      if (ShowsCharactersOf(frame)) return true;
    }
  }

  std::vector<ShownCell> Screen() const {
    std::vector<ShownCell> cells;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) cells.push_back({CellAt(row, column)});
    }
    return cells;
  }

 private:
  // One read of output into the screen, waiting up to the timeout for it.
  bool Pump(int timeoutMs) {
    pollfd entry{master_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
    return true;
  }

  VTermScreenCell CellAt(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    if (cell.chars[0] == 0) cell.chars[0] = U' ';
    return cell;
  }

  bool ShowsCharactersOf(const Frame& frame) const {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        if (CellAt(row, column).chars[0] != frame.cells[row][column].character) return false;
      }
    }
    return true;
  }

  static void Answer(const char* bytes, std::size_t length, void* user) {
    const int master = static_cast<PseudoTerminal*>(user)->master_;
    if (::write(master, bytes, length) < 0) return;
  }

  int master_;
  std::string slaveName_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

// The program started on the terminal's side as its session's leader, in
// the directory, with the environment of a UTF-8 xterm in a login session
// and nothing else: HOME the directory, which holds no configuration file
// (without HOME the program would look its home up in the password
// database, which no session makes it do).
pid_t Start(const std::vector<std::string>& command, const fs::path& directory, const std::string& terminal) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::string home = "HOME=" + directory.string();
  std::array<char*, 5> environment = {const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LANG=C.UTF-8"),
                                      const_cast<char*>("PATH=/usr/bin:/bin"), home.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);
  return pid;
}

// VmHWM of a running process, in megabytes.
double PeakMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / kKilobytesPerMegabyte;
  }
  return 0.0;
}

struct StartFigures {
  double milliseconds;
  double peakMegabytes;
  std::vector<ShownCell> screen;
};

// Starts the command and waits for the frame; the process is killed then.
std::optional<StartFigures> RunToFrame(const std::vector<std::string>& command, const fs::path& directory,
                                       const Frame& frame) {
  PseudoTerminal terminal;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Start(command, directory, terminal.SlaveName());
  const bool shown = terminal.AwaitFrame(frame);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double peak = PeakMegabytes(pid);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  if (!shown) return std::nullopt;
  return StartFigures{milliseconds, peak, terminal.Screen()};
}

struct StartSetup {
  StartSetup() : directory(bench_data::FullDataDirectory()), frame(MainMenuFrame(directory)) {
    frameFile.path = directory.parent_path() / (directory.filename().string() + ".frame");
    std::ofstream(frameFile.path, std::ios::binary).write(reinterpret_cast<const char*>(&frame), sizeof frame);
  }
  fs::path directory;
  Frame frame;
  bench_data::ScratchPath frameFile;
};

void BM_StartToMainMenuAgainstBareFrame(benchmark::State& state) {
  static const StartSetup setup;
  bench_pairs::PairedFigures times;
  bench_pairs::PairedFigures peaks;
  std::vector<ShownCell> programScreen;
  std::vector<ShownCell> bareScreen;
  for (auto _ : state) {
    const auto program = RunToFrame({TAFELINO_BINARY}, setup.directory, setup.frame);
    const auto bare = RunToFrame({BARE_FRAME_BINARY, setup.frameFile.path.string()}, setup.directory, setup.frame);
    if (!program || !bare) {
      state.SkipWithError(program ? "bare_frame showed no frame" : "the program showed no main menu");
      return;
    }
    state.SetIterationTime(program->milliseconds / 1000.0);
    times.Add(program->milliseconds, bare->milliseconds);
    peaks.Add(program->peakMegabytes, bare->peakMegabytes);
    programScreen = program->screen;
    bareScreen = bare->screen;
  }
  if (programScreen != bareScreen) state.SkipWithError("bare_frame's screen differs from the program's");
  times.Report(state, "program_ms", "bare_ms", "time_ratio");
  peaks.Report(state, "program_MB", "bare_MB", "memory_ratio");
}

BENCHMARK(BM_StartToMainMenuAgainstBareFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace
