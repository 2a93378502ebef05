// The real program in a pseudo-terminal of the types under which tmux and
// GNU screen run it: the modified keys they send in xterm's form, unknown to
// those types' terminfo entries, must change nothing, as the PC ignored
// such keys.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

// Ctrl+Left, Ctrl+Right, Ctrl+Del, Shift+F1, Alt+Up.
constexpr const char* kModifiedKeys = "\x1b[1;5D\x1b[1;5C\x1b[3;5~\x1b[1;2P\x1b[1;3A";
constexpr const char* kDailyCardKeys =
    "│ [E]inf [L]ösch [G]esamtlösch [D]atum  Seite [1/2]  Druck: [M]it o[H]ne Datum ║";

class ModifiedKeyTest : public ::testing::TestWithParam<const char*> {
 protected:
  PtyOptions Options() const {
    PtyOptions options;
    options.workingDirectory = directory.Path();
    options.term = GetParam();
    return options;
  }

  testing_support::TempDirectory directory;
};

// Before, ESC ended the entry and the rest was typed into the next field.
TEST_P(ModifiedKeyTest, LeaveTheTextBeingTypedAsItWas) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(OpenItemScreen(terminal));
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(9, 19, " Bei Nummer 980-999 wird 1. Zeile unterstrichen gedruckt !"))
      << terminal.Row(19);
  terminal.Send("42\rGulasch");
  terminal.Send(kModifiedKeys);
  terminal.Send("suppe");
  ASSERT_TRUE(terminal.WaitForText(9, 12, "Nr:  42                  Gulaschsuppe")) << terminal.Row(12);
  ASSERT_TRUE(terminal.WaitUntilInputRead());
  EXPECT_EQ(terminal.Text(9, 12, 65), "Nr:  42                  Gulaschsuppe" + std::string(28, ' '));
  EXPECT_EQ(terminal.Text(9, 13, 40), std::string(40, ' '));
  EXPECT_EQ(terminal.CursorColumn(), 46);
  EXPECT_EQ(terminal.CursorRow(), 12);
}

// Before, ESC left the daily card, or its D opened the date.
TEST_P(ModifiedKeyTest, KeepTheDailyCardOpen) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  terminal.Send(kF4);
  ASSERT_TRUE(terminal.WaitForText(1, 23, kDailyCardKeys)) << terminal.Row(23);
  terminal.Send(kModifiedKeys);
  // "e" asks for the line of a new entry only on the daily card itself.
  terminal.Send("e");
  ASSERT_TRUE(terminal.WaitForText(3, 23, "  Zeile:")) << terminal.Row(23);
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, ModifiedKeyTest, ::testing::Values("screen", "linux", "vt100", "rxvt-unicode"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace e2e
