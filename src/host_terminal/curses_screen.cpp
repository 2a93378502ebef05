#include "host_terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace host_terminal {

namespace {

constexpr int kEscapeDelayMilliseconds = 25;
constexpr int kEscapeCharacter = 0x1B;
constexpr std::uint8_t kLightGreyOnBlack = 0x07;

// curses needs a UTF-8 character type to show and read the CP437 glyphs.
void SelectUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

void AddAlternativeKeySequences() {
  for (const KeySequence& sequence : AlternativeKeySequences()) {
    define_key(std::string(sequence.bytes).c_str(), sequence.keyCode);
  }
}

ColourDepth StartColours() {
  if (!has_colors() || start_color() != OK) return ColourDepth::kMonochrome;
  return DepthForColourCount(COLORS);
}

void InitPair(short pair, short foreground, short background) { init_pair(pair, foreground, background); }

}  // namespace

// An abandoned screen is not freed: curses might still talk to its terminal.
CursesScreen::~CursesScreen() {
  if (state_ == State::kLeft) delscreen(screen_);
}

void CursesScreen::Enter(const char* termType, std::FILE* output, std::FILE* input) {
  SelectUtf8Locale();
  // The size always comes from the terminal, also after a resize, and never
  // from LINES and COLUMNS in the environment.
  use_env(FALSE);
  use_tioctl(TRUE);
  screen_ = newterm(termType, output, input);
  if (screen_ == nullptr) {
    const char* term = termType != nullptr ? termType : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal \"") + (term != nullptr ? term : "") + '"');
  }
  state_ = State::kActive;
  inputFd_ = fileno(input);
  set_term(screen_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);
  AddAlternativeKeySequences();
  depth_ = StartColours();
  pairs_.emplace(depth_ == ColourDepth::kMonochrome ? 0 : COLOR_PAIRS, InitPair);
  const CellStyle blank = StyleOf(kLightGreyOnBlack, depth_);
  const short pair = pairs_->PairFor(blank.foreground, blank.background);
  wbkgdset(stdscr, static_cast<chtype>(' ') | static_cast<chtype>(COLOR_PAIR(pair)) | blank.attributes);
  // ncurses sends what it has at every cursor movement of an update as long
  // as the screen has never been left: a screen of 25 rows reached the
  // terminal in some 30 writes. Left at once, before anything is shown, the
  // screen is resumed by the first refresh, and from then on an update goes
  // out in one write (as far as curses' buffer of about a screenful holds it).
  endwin();
}

void CursesScreen::Leave() {
  if (!Active()) return;
  endwin();
  state_ = State::kLeft;
}

void CursesScreen::Abandon() {
  if (Active()) state_ = State::kAbandoned;
}

int CursesScreen::Columns() const { return COLS; }

int CursesScreen::Rows() const { return LINES; }

std::optional<CursesInput> CursesScreen::Read(int timeoutMilliseconds) {
  for (;;) {
    const std::optional<CursesInput> input = ReadInput(timeoutMilliseconds);
    if (!input || input->isKeyCode || input->value != kEscapeCharacter || !SkipEscapeSequence()) return input;
  }
}

// curses has waited for the rest of a sequence it knows before it gave the
// ESC up, so whatever follows at once decides; within a sequence its rest
// may still be on the way.
bool CursesScreen::SkipEscapeSequence() {
  EscapeSequence sequence;
  for (;;) {
    const std::optional<CursesInput> next = ReadInput(sequence.Begun() ? kEscapeDelayMilliseconds : 0);
    if (!next) return sequence.Begun();
    const EscapeSequence::Step step = sequence.Feed(*next);
    if (step == EscapeSequence::Step::kComplete) return true;
    if (step == EscapeSequence::Step::kOutside) {
      pending_ = next;
      return sequence.Begun();
    }
  }
}

std::optional<CursesInput> CursesScreen::ReadInput(int timeoutMilliseconds) {
  if (pending_) return std::exchange(pending_, std::nullopt);
  wtimeout(stdscr, timeoutMilliseconds);
  wint_t value = 0;
  const int result = wget_wch(stdscr, &value);
  if (result == ERR) return std::nullopt;
  if (result == KEY_CODE_YES && value == KEY_RESIZE) FollowTerminalSize();
  return CursesInput{result == KEY_CODE_YES, static_cast<int>(value)};
}

// curses keeps the old size on a resize while LINES or COLUMNS are in the
// environment; the terminal's own size is what counts.
void CursesScreen::FollowTerminalSize() {
  winsize size{};
  if (ioctl(inputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
}

bool CursesScreen::InputGone() const {
  pollfd input{inputFd_, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void CursesScreen::Bell() { beep(); }

}  // namespace host_terminal
