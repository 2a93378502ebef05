// The program settings screen: its frame and values, the toggle, number and
// path keys, and how it hands back to the main menu.
#include "settings/program_settings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "masterdata/masterdata_test_screens.h"
#include "screen_base/main_menu_drawing.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Utf8;

using console::kEnter;
using console::kEscape;
using console::KeyCode;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::MainMenuRows11To20;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using masterdata_tests::ScreenSnapshot;
using masterdata_tests::TakeSnapshot;
using testing_support::ProgramFixture;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

// Rows 4..23 on a first run: the left part fills columns 4..40, the right
// part columns 44..79, between the letter columns 2 and 42.
const std::vector<std::string> kFirstRunScreen = {
    "┌" + Rep("─", 78) + "╖",
    Pad("│   Programmeinstellungen", 79) + "║",
    "├─┬" + Rep("─", 37) + "┬─┬" + Rep("─", 36) + "╢",
    "│ │" + Pad("    TAGESKARTE", 37) + "│ │" + Pad("    SPEISEKARTEN", 36) + "║",
    "│A│" + Pad(Pad("  ·  Fettdruck", 23) + "(2./3.Zeile)", 37) + "│M│" +
        Pad(Pad("  ·  Fettdruck", 22) + "(2./3.Zeile)", 36) + "║",
    "│B│" + Pad(Pad("  √  Schmaldruck", 23) + "(2./3.Zeile)", 37) + "│N│" +
        Pad(Pad("  √  Schmaldruck", 22) + "(2./3.Zeile)", 36) + "║",
    "│C│" + Pad(Pad("  3  Zeichenabstand", 23) + "(2./3.Zeile)", 37) + "│O│" + Blanks(36) + "║",
    "│D│" + Pad(" 40  Anzahl Kartenzeilen", 37) + "│ │" + Blanks(36) + "║",
    "│E│" + Pad("  0  Leerzeilen oben", 37) + "│ ├" + Rep("─", 36) + "╢",
    "│F│" + Pad("  3  Leerzeichen links", 37) + "│ │" + Pad("  Pfad von COMMAND.COM", 36) + "║",
    "│ │" + Blanks(37) + "│S│" + Pad("  c:\\", 36) + "║",
    "│ │" + Blanks(37) + "│ ├" + Rep("─", 36) + "╢",
    "│ │" + Blanks(37) + "│ │" + Blanks(36) + "║",
    "│ │" + Blanks(37) + "│V│" + Pad("  ·  Datum Speiseeintrag", 36) + "║",
    "│ │" + Pad("    LISTENAUSDRUCK", 37) + "│ │" + Blanks(36) + "║",
    "│K│" + Pad(" 55  Zeilenanzahl pro Seite", 37) + "│ │" + Blanks(36) + "║",
    "│ │" + Blanks(37) + "│ │" + Pad("  <ESC> Rückkehr zum Hauptmenü", 36) + "║",
    "├─┴" + Rep("─", 37) + "┴─┴" + Rep("─", 36) + "╢",
    "│   Drücken Sie den gewünschten Kennbuchstaben !         [F2] Drucker    " + Blanks(6) + "║",
    "╘" + Rep("═", 78) + "╝",
};

// Each test owns one ProgramFixture, f, whose tables outlive a run of the screen. A run ends by an
// exception, so a test may queue more keys and call the screen again: it then opens over the
// tables as the run before left them.
class SettingsScreen : public ::testing::Test {
 protected:
  // The main menu has to be on the screen first, because the settings screen draws from row 4 down
  // and leaves the title box in rows 1 to 3 standing.
  void SetUp() override { screen_base::DrawMainMenu(f.context); }
  // The screen runs until it waits for a key the script does not have.
  static void RunUntilScriptEnds(ProgramFixture& fixture) {
    // The exception is also a check: had one of the queued keys left the screen, the call would
    // return normally and the test would fail.
    EXPECT_THROW(settings::EditProgramSettings(fixture.context), ScriptExhausted);
  }
  void RunUntilScriptEnds() { RunUntilScriptEnds(f); }
  // The screen as it stands before any key, from a program of its own.
  static ScreenSnapshot UntouchedScreen() {
    // A second program keeps the comparison picture apart from f: no key queued there is used up
    // and none of its settings change. The picture shows first-run values, so it only suits tests
    // that expect the screen to look as it did at the start.
    ProgramFixture untouched;
    screen_base::DrawMainMenu(untouched.context);
    RunUntilScriptEnds(untouched);
    return TakeSnapshot(untouched.pc);
  }
  // The number is used as an index without a check. Settings count from 1 in the order of the
  // lines in the settings file, so Setting(1) is the first line, 40 on a first run.
  std::uint8_t Setting(int number) { return f.context.tables().settings.values[number]; }
  ProgramFixture f;
};

TEST_F(SettingsScreen, ShowsTheFrameWithTheFirstRunValuesBelowTheTitleBox) {
  // Copied before the run, so that any write of the screen into rows 1 to 3 shows up as a
  // difference afterwards.
  const std::vector<std::string> titleBox = {f.pc.Row(1), f.pc.Row(2), f.pc.Row(3)};
  RunUntilScriptEnds();
  ExpectRows(f.pc, 1, titleBox);
  ExpectRows(f.pc, 4, kFirstRunScreen);
  // Attr takes the column first, then the row. (5, 22) lies in the prompt line and (46, 14) on the
  // path; 0x07 is light grey on black, so the path does not start out as an open field.
  EXPECT_EQ(f.pc.Attr(5, 22), 0x07);
  EXPECT_EQ(f.pc.Attr(46, 14), 0x07);
}

// ---- toggles --------------------------------------------------------------

struct ToggleCase {
  KeyCode key;
  // The index into settings.values, not the position of the key on the screen.
  int setting;
  int column;  // where the mark stands
  int row;
  // The mark on a first run: a dot for 0, a tick for 1. The case must agree with the first-run
  // value, as the test checks it before pressing the key.
  const char* before;
  const char* after;
};

class Toggles : public SettingsScreen, public ::testing::WithParamInterface<ToggleCase> {};

// The whole settings record is compared, not just the one value, so a key that changes a second
// setting as well fails here. The first run, without keys, checks the old mark; the second opens
// the screen again and presses the key.
TEST_P(Toggles, TheKeyTogglesItsSettingAndTheMarkFollows) {
  const ToggleCase& c = GetParam();
  store::ProgramSettings expected = f.context.tables().settings;
  expected.values[c.setting] = expected.values[c.setting] == 0 ? 1 : 0;
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Text(c.column, c.row, 1), c.before);
  f.pc.Keys({c.key});
  RunUntilScriptEnds();
  EXPECT_EQ(f.context.tables().settings, expected);
  EXPECT_EQ(f.pc.Text(c.column, c.row, 1), c.after);
}

// Row and column follow from kFirstRunScreen, whose first string is row 4: the line of A is its
// fifth, so row 8, and the mark is the third character of a part, column 6 on the left (4 + 2) and
// 46 on the right (44 + 2). Each letter comes in both cases, which must act alike.
INSTANTIATE_TEST_SUITE_P(BothCases, Toggles,
                         ::testing::Values(ToggleCase{'A', 5, 6, 8, "·", "√"}, ToggleCase{'a', 5, 6, 8, "·", "√"},
                                           ToggleCase{'B', 6, 6, 9, "√", "·"}, ToggleCase{'b', 6, 6, 9, "√", "·"},
                                           ToggleCase{'M', 8, 46, 8, "·", "√"}, ToggleCase{'m', 8, 46, 8, "·", "√"},
                                           ToggleCase{'N', 9, 46, 9, "√", "·"}, ToggleCase{'n', 9, 46, 9, "√", "·"},
                                           ToggleCase{'V', 12, 46, 17, "·", "√"},
                                           ToggleCase{'v', 12, 46, 17, "·", "√"}),
                         [](const auto& info) { return std::string(1, static_cast<char>(info.param.key)); });

// The two presses of a letter differ in case, which shows that both forms work on the same value:
// setting 5 goes 0, 1, 0 and setting 6 goes 1, 0, 1.
TEST_F(SettingsScreen, PressedTwiceAToggleIsBackWhereItWas) {
  f.pc.Keys({'A', 'a', 'b', 'B'});
  RunUntilScriptEnds();
  EXPECT_EQ(Setting(5), 0);
  EXPECT_EQ(Setting(6), 1);
  ExpectRows(f.pc, 4, kFirstRunScreen);
}

// The snapshot comparison holds the screen to its old look while setting 10 is already 1. The new
// colours appear only when the main menu is drawn on leaving, which the Leaving cases with
// greenColours check.
TEST_F(SettingsScreen, ZSwitchesTheGreenMenuColoursWithoutAnyChangeHere) {
  const ScreenSnapshot untouched = UntouchedScreen();
  f.pc.Keys({'Z'});
  RunUntilScriptEnds();
  EXPECT_EQ(Setting(10), 1);
  EXPECT_TRUE(TakeSnapshot(f.pc) == untouched);
  f.pc.Keys({'z'});
  RunUntilScriptEnds();
  EXPECT_EQ(Setting(10), 0);
}

// Only 1 counts as on; any other value is off and the key makes it 0.
TEST(SettingsScreenInTheProgram, AValueOtherThan0Or1FromTheFileShowsOffAndBecomes0) {
  // The runs below share nothing but this directory, so whatever one run hands to the next has
  // gone through the files.
  TempDirectory dir;
  {
    ScriptedMachine first;
    // F10 and then J end the program, which writes the settings file with its first-run values for
    // the test to alter.
    first.Keys({console::kF10, 'J'});
    ASSERT_EQ(app::RunProgram(first.machine, 0, dir.Path()).exitCode, 0);
  }
  // Line 5 is setting 5 (A): 40 0 3 3 0 ...
  const std::string start = "40\r\n0\r\n3\r\n3\r\n";
  // The four lines before setting 5 take 4 + 3 + 3 + 3 = 13 bytes, so its digit is at index 13.
  // The assertion confirms that layout before the byte is replaced; one digit for another keeps
  // the later lines in place.
  std::string file = dir.Read("tafelino.set");
  ASSERT_EQ(file.substr(0, start.size() + 3), start + "0\r\n");
  file[start.size()] = '7';
  dir.Write("tafelino.set", file);
  {
    // This run only looks: F9 opens the settings screen and the script ends there, with a dot for
    // the 7.
    ScriptedMachine pc;
    pc.Keys({console::kF9});
    EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
    EXPECT_EQ(pc.Text(6, 8, 1), "·");
  }
  {
    ScriptedMachine pc;
    // The key takes the 7 to 0, not to 1, since the toggle sets 1 only where it finds 0. ESC
    // returns to the main menu, where F10 and J end the run and save.
    pc.Keys({console::kF9, 'a', kEscape, console::kF10, 'J'});
    ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  }
  EXPECT_EQ(dir.Read("tafelino.set").substr(0, start.size() + 3), start + "0\r\n");
}

// ---- numbers --------------------------------------------------------------

struct NumberCase {
  const char* name;
  KeyCode key;
  int setting;
  int row;  // the number stands in columns 5 and 6
  // The keys between the one that opens the field and Enter; ESC may be among them, as it empties
  // the field without closing it.
  std::vector<KeyCode> typed;
  int stored;
  // Always two characters, right-aligned, so 7 is expected as a blank and a 7.
  const char* shown;
};

class Numbers : public SettingsScreen, public ::testing::WithParamInterface<NumberCase> {};

// No Enter is sent, so the stored value proves that typing alone already reaches the table. The
// reversed attribute 0x70 must cover columns 5 and 6 and not their neighbours 4 and 7, which fixes
// the field at two columns.
TEST_P(Numbers, TheFieldStandsOnTheValueAndTheTableFollowsEveryKey) {
  const NumberCase& c = GetParam();
  f.pc.Keys({c.key});
  for (const KeyCode key : c.typed) f.pc.Keys({key});
  RunUntilScriptEnds();  // the field is still open
  EXPECT_EQ(Setting(c.setting), c.stored);
  EXPECT_EQ(f.pc.Text(5, c.row, 2), c.shown);
  EXPECT_EQ(f.pc.Attr(4, c.row), 0x07);
  EXPECT_EQ(f.pc.Attr(5, c.row), 0x70);
  EXPECT_EQ(f.pc.Attr(6, c.row), 0x70);
  EXPECT_EQ(f.pc.Attr(7, c.row), 0x07);
}

// The same cases, now closed with Enter: the number must survive, the field lose its reversed
// colours, and no other setting differ.
TEST_P(Numbers, AfterEnterTheNumberStaysAndShows) {
  const NumberCase& c = GetParam();
  store::ProgramSettings expected = f.context.tables().settings;
  expected.values[c.setting] = static_cast<std::uint8_t>(c.stored);
  f.pc.Keys({c.key});
  for (const KeyCode key : c.typed) f.pc.Keys({key});
  f.pc.Keys({kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.context.tables().settings, expected);
  EXPECT_EQ(f.pc.Text(5, c.row, 2), c.shown);
  EXPECT_EQ(f.pc.Attr(5, c.row), 0x07);
  // Index 18 counts from row 4, so this is row 22: the prompt line must read as it does when the
  // screen opens.
  EXPECT_EQ(f.pc.Text(1, 22, 80), kFirstRunScreen[18]);
}

// The first digit replaces the old value: K stands at 55, and 6, 6 gives 66. A leading zero counts
// but is not shown: 0, 5 gives 5. With 1, 2, 3 the full field drops the 3 and stays open at 12.
// ESC gives 0 even after digits, as in 4, ESC.
INSTANTIATE_TEST_SUITE_P(
    EveryNumberKey, Numbers,
    ::testing::Values(NumberCase{"C", 'C', 4, 10, {'7'}, 7, " 7"}, NumberCase{"c", 'c', 4, 10, {'1', '2'}, 12, "12"},
                      NumberCase{"D", 'D', 1, 11, {'9', '9'}, 99, "99"},
                      NumberCase{"d", 'd', 1, 11, {'0', '5'}, 5, " 5"}, NumberCase{"E", 'E', 2, 12, {'3'}, 3, " 3"},
                      NumberCase{"eThirdDigitDropped", 'e', 2, 12, {'1', '2', '3'}, 12, "12"},
                      NumberCase{"F", 'F', 3, 13, {'0'}, 0, " 0"}, NumberCase{"f", 'f', 3, 13, {'4', '2'}, 42, "42"},
                      NumberCase{"K", 'K', 7, 19, {'6', '6'}, 66, "66"},
                      NumberCase{"kEscGivesZero", 'k', 7, 19, {kEscape}, 0, " 0"},
                      NumberCase{"DEscAfterDigitsGivesZero", 'D', 1, 11, {'4', kEscape}, 0, " 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the path -------------------------------------------------------------

TEST_F(SettingsScreen, STypesThePathOverTheOldOne) {
  // Nothing is erased first: the first character typed takes the place of the whole old path.
  // Comparing 34 columns, from 46 to the last one inside the frame, 79, also finds any remains
  // behind the new text.
  f.pc.Keys({'S'}).Type("d:\\dos\\").Keys({kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(Utf8(f.context.tables().commandProcessorPath.View()), "d:\\dos\\");
  EXPECT_EQ(f.pc.Text(46, 14, 34), Pad("d:\\dos\\", 34));
  EXPECT_EQ(f.pc.Attr(46, 14), 0x07);
}

// Typed into its 31st column, the field closes by itself: the next key is
// the screen's again.
TEST_F(SettingsScreen, ThePathFieldIs31ColumnsWide) {
  // The length is asserted because the test depends on it: one character fewer and the field would
  // still be open when A arrives.
  const std::string path = "c:\\programme\\dos\\system\\bin\\xy\\";
  ASSERT_EQ(path.size(), 31u);
  // ESC empties the field, and no Enter follows the path. Had the field stayed open, A would have
  // gone to it and setting 5 would still be 0.
  f.pc.Keys({'s', kEscape}).Type(path).Keys({'A'});
  RunUntilScriptEnds();
  EXPECT_EQ(Utf8(f.context.tables().commandProcessorPath.View()), path);
  EXPECT_EQ(f.pc.Text(46, 14, 34), Pad(path, 34));
  EXPECT_EQ(Setting(5), 1);
}

// ---- keys without a function ----------------------------------------------

TEST_F(SettingsScreen, OAndTheUnlistedKeysDoNothing) {
  const store::Tables before = f.context.tables();
  const ScreenSnapshot untouched = UntouchedScreen();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Skips the letters that have a function. O is not among them although the screen shows it in
    // a letter column, so it is pressed here and must change nothing.
    if (std::string("ABCDEFKMNSVZ").find(letter) != std::string::npos) continue;
    f.pc.Keys({static_cast<KeyCode>(letter), static_cast<KeyCode>(letter + ('a' - 'A'))});
  }
  // F9 and F10 act in the main menu but must not act here; 129 is the code of ü in CP437.
  f.pc.Keys({'1', ' ', console::kF1, console::kF9, console::kF10, console::kHome, 129 /* ü */});
  RunUntilScriptEnds();
  EXPECT_TRUE(f.context.tables() == before);
  EXPECT_TRUE(TakeSnapshot(f.pc) == untouched);
}

// ---- F2 -------------------------------------------------------------------

// ESC leaves the printer parameters screen.
TEST_F(SettingsScreen, AfterThePrinterParametersTheScreenIsUnchangedAndStillOpen) {
  const ScreenSnapshot untouched = UntouchedScreen();
  // The printer screen has to use up the ESC. If it reached the settings screen too, that would
  // return and the run would not end with the script.
  f.pc.Keys({console::kF2, kEscape});
  RunUntilScriptEnds();
  EXPECT_TRUE(TakeSnapshot(f.pc) == untouched);
  f.pc.Keys({'a'});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Text(6, 8, 1), "√");
}

// ---- leaving --------------------------------------------------------------

struct LeaveCase {
  const char* name;
  KeyCode key;
  bool greenColours;  // Z pressed before leaving
};

class Leaving : public SettingsScreen, public ::testing::WithParamInterface<LeaveCase> {};

// The screen is called directly, as here it must return. If the last key did not leave it, the
// call would ask for another key and ScriptExhausted would fail the test.
TEST_P(Leaving, TheMainMenuIsDrawnAndTheKeyStaysInLastKey) {
  const LeaveCase& c = GetParam();
  if (c.greenColours) f.pc.Keys({'z'});
  f.pc.Keys({'a', c.key});
  settings::EditProgramSettings(f.context);
  EXPECT_EQ(f.context.lastKey, c.key);
  EXPECT_EQ(Setting(5), 1);  // what was changed stays changed
  EXPECT_EQ(f.pc.Text(1, 5, 57), "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║");
  ExpectRows(f.pc, 11, MainMenuRows11To20());
  // The settings screen reaches down to row 23 but the menu's rows end at 20, so a frame that was
  // not cleared would show here.
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(f.pc.Row(row), Blanks(80)) << "row " << row;
  // 0x02 is green and 0x0A bright green on black. With z pressed, the title box in row 1 must
  // change too, though the settings screen itself never redraws it.
  EXPECT_EQ(f.pc.Attr(1, 1), c.greenColours ? 0x02 : 0x07);
  EXPECT_EQ(f.pc.Attr(1, 4), c.greenColours ? 0x0A : 0x07);
}

INSTANTIATE_TEST_SUITE_P(EscAndEnter, Leaving,
                         ::testing::Values(LeaveCase{"escape", kEscape, false}, LeaveCase{"enter", kEnter, false},
                                           LeaveCase{"escapeGreen", kEscape, true},
                                           LeaveCase{"enterGreen", kEnter, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// F9 in the main menu opens the screen; the changes reach the files at the
// end of the run.
TEST(SettingsScreenInTheProgram, ChangesMadeAfterF9AreSavedAtTheEnd) {
  TempDirectory dir;
  {
    ScriptedMachine pc;
    // The first Enter after the path closes its field, the second leaves the screen. Without the
    // second, F10 and J would go to the settings screen and the program would not end.
    pc.Keys({console::kF9, 'K', '4', '8', kEnter, 'V', 's', kEscape}).Type("a:\\").Keys({kEnter, kEnter});
    pc.Keys({console::kF10, 'J'});
    ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  }
  // A new program on the same directory: what it shows can only come from the saved files.
  ScriptedMachine pc;
  pc.Keys({console::kF9});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  EXPECT_EQ(pc.Text(5, 19, 2), "48");
  EXPECT_EQ(pc.Text(46, 17, 1), "√");
  EXPECT_EQ(pc.Text(46, 14, 4), "a:\\ ");
}

}  // namespace
