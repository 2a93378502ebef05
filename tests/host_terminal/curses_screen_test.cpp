#include "host_terminal/curses_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "host_terminal/screen_renderer.h"
#include "pc/video_memory.h"

namespace host_terminal {
namespace {

// A pseudo-terminal whose slave side carries a curses screen of the given
// type; the test types into the master side.
class PtyScreen {
 public:
  explicit PtyScreen(const char* termType = "xterm-256color") {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = std::fopen(ptsname(master_), "r+");
    fcntl(master_, F_SETFL, O_NONBLOCK);
    screen_.Enter(termType, slave_, slave_);
  }
  ~PtyScreen() {
    screen_.Leave();
    Drain();
    std::fclose(slave_);
    close(master_);
  }

  void Type(const std::string& bytes) {
    Drain();
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The KeyCodes of everything typed so far, read until a fifth of a second
  // passes without input.
  std::vector<int> KeyCodes() {
    std::vector<int> codes;
    while (const std::optional<CursesInput> input = screen_.Read(200)) {
      if (const std::optional<pc::BiosKey> key = DecodeKey(*input)) {
        codes.push_back(key->character == 0 ? console::kExtendedKeyBase + key->scanCode : key->character);
      }
    }
    return codes;
  }

  CursesScreen& screen() { return screen_; }

 private:
  // Whatever curses sent to the terminal, so that it never blocks on a full pty.
  void Drain() {
    char buffer[4096];
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
  }

  int master_ = -1;
  std::FILE* slave_ = nullptr;
  CursesScreen screen_;
};

struct SequenceCase {
  std::string bytes;
  int keyCode;
};

// Real terminal input through curses and the decoder: the sequences of the
// terminfo entry and the alternative ones give the same DOS keys.
TEST(CursesScreenTest, TypedSequencesArriveAsDosKeys) {
  const SequenceCase cases[] = {
      {"\x1bOP", console::kF1},
      {"\x1b[11~", console::kF1},
      {"\x1b[[A", console::kF1},
      {"\x1bOQ", console::kF2},
      {"\x1b[12~", console::kF2},
      {"\x1b[[B", console::kF2},
      {"\x1bOR", console::kF3},
      {"\x1b[13~", console::kF3},
      {"\x1b[[C", console::kF3},
      {"\x1bOS", console::kF4},
      {"\x1b[14~", console::kF4},
      {"\x1b[[D", console::kF4},
      {"\x1b[15~", console::kF5},
      {"\x1b[[E", console::kF5},
      {"\x1b[17~", console::kF6},
      {"\x1b[18~", console::kF7},
      {"\x1b[19~", console::kF8},
      {"\x1b[20~", console::kF9},
      {"\x1b[21~", console::kF10},
      {"\x1bOH", console::kHome},
      {"\x1b[H", console::kHome},
      {"\x1b[1~", console::kHome},
      {"\x1b[7~", console::kHome},
      {"\x1bOF", 379},
      {"\x1b[F", 379},
      {"\x1b[4~", 379},
      {"\x1b[8~", 379},
      {"\x1b[3~", console::kDel},
      {"\x1bOD", console::kCursorLeft},
      {"\x1bOC", console::kCursorRight},
      {"\x1b[D", console::kCursorLeft},
      {"\x1b[C", console::kCursorRight},
      {"\x7f", console::kBackspace},
      {"\b", console::kBackspace},
      {"\r", console::kEnter},
      {"\n", console::kEnter},
      {"a", 'a'},
      {"\xc3\xbc", 129},
      {"\xc3\x84", 142},
      {"\xc3\x9f", 225},
      {"\x03", 3},
  };
  PtyScreen pty;
  for (const SequenceCase& c : cases) {
    pty.Type(c.bytes);
    EXPECT_EQ(pty.KeyCodes(), std::vector<int>{c.keyCode}) << "typed " << ::testing::PrintToString(c.bytes);
  }
}

TEST(CursesScreenTest, ALoneEscapeIsTheEscapeKey) {
  PtyScreen pty;
  pty.Type("\x1b");
  EXPECT_EQ(pty.KeyCodes(), std::vector<int>{console::kEscape});
}

struct TypedCase {
  std::string bytes;
  std::vector<int> keyCodes;
};

// GNU screen and tmux send the modified keys in xterm's form whatever TERM
// says, and screen's terminfo entry knows none of them.
TEST(CursesScreenTest, SequencesCursesDoesNotKnowAreDroppedWhole) {
  const TypedCase cases[] = {
      {"\x1b[1;5Da", {'a'}},                            // Ctrl+Left
      {"\x1b[3;5~a", {'a'}},                            // Ctrl+Del
      {"\x1b[1;2Pa", {'a'}},                            // Shift+F1
      {"\x1bO2Pa", {'a'}},                              // Shift+F1 of older terminals
      {"\x1b[1;5C\x1b[1;5D", {}},                       // two at once
      {"\x1b[1;5D\x1bOQ", {console::kF2}},              // a known key right after
      {"\x1b\x1b[1;5D", {console::kEscape}},            // the Escape key, then a sequence
      {"\x1bx", {console::kEscape, 'x'}},               // Alt+x as before
      {"\x1b\r", {console::kEscape, console::kEnter}},  //
      {"\x1b[1\r", {console::kEnter}},                  // broken off
      {"\x1b[D\x1b[1;5D\x1b[C", {console::kCursorLeft, console::kCursorRight}},
  };
  PtyScreen pty("screen");
  for (const TypedCase& c : cases) {
    pty.Type(c.bytes);
    EXPECT_EQ(pty.KeyCodes(), c.keyCodes) << "typed " << ::testing::PrintToString(c.bytes);
  }
}

TEST(CursesScreenTest, CharactersOutsideCodePage437AreDropped) {
  PtyScreen pty;
  pty.Type("x\xe2\x82\xacy");  // x, euro sign, y
  EXPECT_EQ(pty.KeyCodes(), (std::vector<int>{'x', 'y'}));
}

TEST(CursesScreenTest, AReadWithoutInputEndsAfterItsTimeout) {
  PtyScreen pty;
  EXPECT_FALSE(pty.screen().Read(50).has_value());
  EXPECT_FALSE(pty.screen().InputGone());
}

// The sanitizers write to pipes of their own while they check memory, and
// the kernel counts those writes with the rest.
#if defined(__has_feature)
constexpr bool kSanitizersWrite = __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer);
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizersWrite = true;
#else
constexpr bool kSanitizersWrite = false;
#endif

// The write calls this process has made so far.
long WriteCalls() {
  std::ifstream io("/proc/self/io");
  for (std::string name; io >> name;) {
    long value = 0;
    io >> value;
    if (name == "syscw:") return value;
  }
  return -1;
}

// Rows far apart, as the backup reminder at the end has them, reach the
// terminal in one write: curses sends nothing before the update is done.
TEST(CursesScreenTest, AnUpdateOfRowsFarApartReachesTheTerminalInOneWrite) {
  if (kSanitizersWrite) GTEST_SKIP() << "the sanitizers' own writes would be counted";
  PtyScreen pty;
  pc::VideoMemory video;
  RenderPage(video, 1, 25, pty.screen().Depth(), pty.screen().Pairs());  // the first update resumes the screen
  for (const int row : {3, 12, 20}) {
    for (int column = 1; column <= pc::VideoMemory::kColumns; ++column) {
      video.PutCell(column, row, static_cast<std::uint8_t>('A' + row), 0x0C);
    }
  }
  const long before = WriteCalls();
  RenderPage(video, 18, 12, pty.screen().Depth(), pty.screen().Pairs());
  EXPECT_EQ(WriteCalls() - before, 1);
}

}  // namespace
}  // namespace host_terminal
