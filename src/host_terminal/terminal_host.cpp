#include "host_terminal/terminal_host.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "host_terminal/curses_screen.h"
#include "host_terminal/key_decoder.h"
#include "host_terminal/screen_renderer.h"
#include "host_terminal/screen_text.h"
#include "host_terminal/signal_guard.h"
#include "host_terminal/terminal_device.h"
#include "host_terminal/terminal_probe.h"
#include "pc/termination.h"

namespace host_terminal {

namespace {

// How often a key wait or a delay looks for a termination signal.
constexpr int kKeyPollMilliseconds = 100;
constexpr auto kDelaySlice = std::chrono::milliseconds(10);
constexpr int kColoursOfAColourAdapter = 8;

bool IsResize(const CursesInput& input) { return input.isKeyCode && input.value == KEY_RESIZE; }

}  // namespace

class TerminalHost::Impl : private pc::KeySource, private pc::Speaker, private pc::Clock {
 public:
  Impl(pc::PrinterPort& printer, pc::CommandProcessor& commandProcessor)
      : traits_(ProbeTerminal(device_.Present() ? device_.Fd() : -1)),
        machine_(*this, *this, *this, printer, commandProcessor) {
    const bool colour = traits_.colours >= kColoursOfAColourAdapter;
    machine_.video.SetModeByte(colour ? pc::VideoMemory::kColourTextMode : pc::VideoMemory::kMonochromeMode);
  }

  ~Impl() { Shutdown(false); }

  pc::Machine& machine() { return machine_; }

  std::optional<std::string> ScreenRefusal() const { return host_terminal::ScreenRefusal(device_.Present(), traits_); }

  void Shutdown(bool keepScreenText) {
    if (shutDown_) return;
    shutDown_ = true;
    LeaveScreen();
    if (!keepScreenText) return;
    const std::string text = KeptScreenText(machine_.video, machine_.console.WhereY());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  pc::BiosKey WaitKey() override {
    for (;;) {
      Present();
      const CursesInput input = NextInput();
      if (IsResize(input)) continue;
      if (const std::optional<pc::BiosKey> key = DecodeKey(input)) return *key;
    }
  }

  void Delay(std::uint16_t milliseconds) override {
    Present();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      ThrowIfTerminationPending();
      std::this_thread::sleep_for(
          std::min<std::chrono::steady_clock::duration>(kDelaySlice, end - std::chrono::steady_clock::now()));
    }
    ThrowIfTerminationPending();
  }

  pc::DosDate Today() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_year + 1900)};
  }

  void Sound(std::uint16_t /*hertz*/) override { Bell(); }
  // The terminal bell has no length to end.
  void NoSound() override {}
  void Bell() override {
    if (screen_.Active()) screen_.Bell();
  }

  static void ThrowIfTerminationPending() {
    if (const int signalNumber = PendingTerminationSignal()) throw pc::TerminationRequested(signalNumber);
  }

  // Shows the program's screen, entering the full screen the first time;
  // while the terminal is too small, shows the size notice instead and
  // holds the program, discarding its keys but F10: that ends the program
  // the way a termination signal does, with the data saved, since no
  // screen of the program can be shown to end it by.
  void Present() {
    ThrowIfTerminationPending();
    EnsureScreen();
    while (TooSmall()) {
      RenderSizeNotice(screen_.Columns(), screen_.Rows());
      if (IsEndKey(NextInput())) throw pc::TerminationRequested::ByTheUser();
    }
    RenderPage(machine_.video, machine_.console.WhereX(), machine_.console.WhereY(), screen_.Depth(), screen_.Pairs());
  }

  bool TooSmall() const {
    return screen_.Columns() < pc::VideoMemory::kColumns || screen_.Rows() < pc::VideoMemory::kRows;
  }

  // The next input of the terminal, waiting in short steps so that a
  // termination signal ends the wait. A terminal whose input has gone counts
  // as hung up.
  CursesInput NextInput() {
    for (;;) {
      ThrowIfTerminationPending();
      if (const std::optional<CursesInput> input = screen_.Read(kKeyPollMilliseconds)) return *input;
      if (screen_.InputGone()) {
        terminalGone_ = true;
        throw pc::TerminationRequested(SIGHUP);
      }
    }
  }

  void EnsureScreen() {
    if (screen_.Active()) return;
    if (!device_.Present()) throw std::runtime_error("no terminal to show the screen on");
    if (device_.StartModes()) ArmTerminalRestore(device_.Fd(), *device_.StartModes(), traits_.resetBytes);
    screen_.Enter(nullptr, device_.Output(), device_.Input());
  }

  // A terminal that hung up is not spoken to, so nothing can wait on it.
  void LeaveScreen() {
    if (!screen_.Active()) return;
    if (terminalGone_ || HangUpReceived()) {
      RestoreTerminalNow();
      screen_.Abandon();
    } else {
      screen_.Leave();
      device_.RestoreStartModes();
    }
    DisarmTerminalRestore();
  }

  TerminalDevice device_;
  TerminalTraits traits_;
  CursesScreen screen_;
  pc::Machine machine_;
  bool terminalGone_ = false;
  bool shutDown_ = false;
};

TerminalHost::TerminalHost(pc::PrinterPort& printer, pc::CommandProcessor& commandProcessor)
    : impl_(std::make_unique<Impl>(printer, commandProcessor)) {}

TerminalHost::~TerminalHost() = default;

pc::Machine& TerminalHost::machine() { return impl_->machine(); }

std::optional<std::string> TerminalHost::ScreenRefusal() const { return impl_->ScreenRefusal(); }

void TerminalHost::InstallSignalHandlers() { host_terminal::InstallSignalHandlers(); }

void TerminalHost::Shutdown(bool keepScreenText) { impl_->Shutdown(keepScreenText); }

}  // namespace host_terminal
