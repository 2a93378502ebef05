// The real program in a pseudo-terminal: what the user sees and what is left
// behind, through start, the main menu, the regular end, parameters, signals
// and terminal sizes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Colour numbers in the order of PC text attributes, where light red is red (4) plus intensity
// (8); ANSI order would give 9.
constexpr int kLightGrey = 7;
constexpr int kBlack = 0;
constexpr int kLightRed = 12;
// The size notice's second line on a terminal at least 63 columns wide.
const std::string kWayOn = "Bitte das Fenster vergrößern oder mit F10 das Programm beenden.";

// Compared as a whole with the directory's listing, so the order of the names counts, and a
// missing or additional file fails the test.
const std::vector<std::string> kDataFiles = {"speisen1.dat", "speisen2.dat", "speisen3.dat", "tafelino.dru",
                                             "tafelino.set"};

// The date as the title box writes it: day and month right-aligned in 2 columns.
std::string TodayAsShown() {
  // Blanks instead of zeros keep the date 10 columns wide: 5 March 2024 gives " 5. 3.2024". tm_mon
  // counts from 0 and tm_year from 1900, hence the additions.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%2d.%2d.%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text;
}

// Each test gets its own empty directory, so the first program started in it makes a first run.
// The parameterised fixtures below derive from this class to share the directory and the helpers.
class ProgramTest : public ::testing::Test {
 protected:
  // The program is pointed at the data directory by its working directory alone. The directory
  // belongs to the fixture and so outlives every terminal that is local to a test.
  PtyOptions Options(std::vector<std::string> arguments = {}) const {
    PtyOptions options;
    options.arguments = std::move(arguments);
    options.workingDirectory = directory.Path();
    return options;
  }

  std::uintmax_t SizeOf(const std::string& name) const { return std::filesystem::file_size(directory.Path() / name); }

  void ExpectDataFilesOfAFirstRun() const {
    // A failed ASSERT leaves only this helper, not the calling test. It comes first because
    // file_size throws for a file that does not exist.
    ASSERT_EQ(directory.FileNames(), kDataFiles);
    EXPECT_GT(SizeOf("speisen1.dat"), 0u);
    // This file grows with the stored items (264 bytes after the first one in the master data
    // test), so a run that stores none leaves it empty.
    EXPECT_EQ(SizeOf("speisen2.dat"), 0u);
    EXPECT_EQ(SizeOf("speisen3.dat"), 18100u);
  }

  testing_support::TempDirectory directory;
};

TEST_F(ProgramTest, FirstRunShowsTheMainMenuAndEndsThroughTheReminder) {
  // The date of the program's start: the system date before it or after
  // the menu is drawn, which differ only for a run across midnight.
  const std::string dayBefore = TodayAsShown();
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  const std::string dayAfter = TodayAsShown();
  EXPECT_TRUE(terminal.AlternateScreen());
  EXPECT_EQ(terminal.Bells(), 0);
  EXPECT_EQ(terminal.Text(1, 2, 14), "│ TELLERWERK  ");
  // The 10 columns of the date, a blank and the frame: columns 69 to 80.
  const std::string shownDate = terminal.Text(69, 2, 12);
  EXPECT_TRUE(shownDate == dayBefore + " ║" || shownDate == dayAfter + " ║") << shownDate;
  EXPECT_EQ(terminal.Text(60, 5, 21), "│  Anzahl  Speisen  ║");
  EXPECT_EQ(terminal.Text(60, 6, 21), "│    0   frei: 999  ║");
  // The same 21 columns as the text just checked, so the frame characters at 60 and 80 must have
  // the box's colours too.
  for (int column = 60; column <= 80; ++column) {
    const Cell cell = terminal.CellAt(column, 6);
    EXPECT_EQ(cell.foreground, kLightGrey) << "column " << column;
    EXPECT_EQ(cell.background, kBlack) << "column " << column;
    EXPECT_FALSE(cell.bold || cell.blink || cell.reverse) << "column " << column;
  }
  EXPECT_EQ(terminal.Text(1, 17, 28), "│  < F10 >  Programm beenden");
  EXPECT_TRUE(terminal.CursorVisible());

  terminal.Send(kF10);
  ASSERT_TRUE(terminal.WaitForText(30, 17, "│   Wollen Sie das Programm beenden ?  ║")) << terminal.Row(17);
  terminal.Send("J");
  ASSERT_TRUE(terminal.WaitForText(18, 12, "Denken Sie an Ihre regelmäßige Datensicherung !")) << terminal.Row(12);
  // Taken only once the reminder has been seen, so the time measured below can be shorter than the
  // real display time but hardly longer. That is why the check is a lower bound.
  const auto reminderShown = std::chrono::steady_clock::now();
  EXPECT_EQ(terminal.CellAt(18, 12).foreground, kLightRed);
  EXPECT_FALSE(terminal.CellAt(18, 12).blink);
  // The text starts in column 18, so its word "regelmäßige", 11 letters long, fills columns 37 to
  // 47. Only this word blinks; columns 18 and 48 are checked as its steady surroundings.
  for (int column = 37; column < 37 + 11; ++column) {
    EXPECT_EQ(terminal.CellAt(column, 12).foreground, kLightRed) << "column " << column;
    EXPECT_TRUE(terminal.CellAt(column, 12).blink) << "column " << column;
  }
  EXPECT_FALSE(terminal.CellAt(48, 12).blink);

  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_GE(std::chrono::steady_clock::now() - reminderShown, 1900ms);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(terminal.AlternateScreen());
  // The modes recorded at the start are the measure: the shell must get its terminal back as it
  // was before the program changed it.
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  ExpectDataFilesOfAFirstRun();
}

// Fewer than 8 colours: the program writes the monochrome adapter's page
// (video mode 7), and that page is the one shown.
TEST_F(ProgramTest, AMonochromeTerminalShowsTheMainMenuWithoutColours) {
  PtyOptions options = Options();
  options.term = "vt100";
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);
  // A cell inside the counter box, which a colour terminal shows in light grey on black; here it
  // must carry no colour at all, reported as -1.
  const Cell cell = terminal.CellAt(62, 6);
  EXPECT_EQ(cell.foreground, -1);
  EXPECT_EQ(cell.background, -1);
  EXPECT_FALSE(cell.bold || cell.blink || cell.reverse);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
}

TEST_F(ProgramTest, AParameterLeavesTheBannerAndCreatesNoFile) {
  PtyTerminal terminal(TAFELINO_BINARY, Options({"/"}));
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 1);
  // Asks about the whole run, not the state at the end: a program that entered the alternate
  // screen and left it again would fail here.
  EXPECT_FALSE(terminal.EverOnAlternateScreen());
  EXPECT_EQ(terminal.Row(1), std::string(80, ' '));
  std::string edge;
  // The line character takes three bytes in UTF-8, so it cannot be repeated with std::string's
  // count and char constructor. 70 of them and two corners make the 72 columns compared.
  for (int i = 0; i < 70; ++i) edge += "─";
  EXPECT_EQ(terminal.Text(1, 2, 72), "┌" + edge + "┐");
  const std::string inner = "│ TAFELINO.EXE  V 1.1 " + std::string(8, ' ') + "Tellerwerk";
  // The inner text takes 22 + 8 + 10 = 40 columns, so 31 blanks bring the closing side to column
  // 72.
  EXPECT_EQ(terminal.Text(1, 3, 72), inner + std::string(71 - 40, ' ') + "│");
  EXPECT_EQ(terminal.Text(1, 4, 72), "└" + edge + "┘");
  // The box fills rows 2 to 4; the cursor must stand below it so that whatever the shell writes
  // next does not overwrite it.
  EXPECT_EQ(terminal.CursorRow(), 5);
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  EXPECT_TRUE(directory.FileNames().empty());
}

struct RefusedCurrencyCase {
  const char* name;
  std::string settingUtf8;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const RefusedCurrencyCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one from ProgramTest.
class RefusedCurrencyTest : public ProgramTest, public ::testing::WithParamInterface<RefusedCurrencyCase> {};

// Like a printer setting it cannot use: one line on the terminal before
// the program takes the screen, exit code 1, no file written.
TEST_P(RefusedCurrencyTest, ACurrencySettingItCannotUseRefusesTheStart) {
  PtyOptions options = Options();
  options.environment = {{"TAFELINO_CURRENCY", GetParam().settingUtf8}};
  PtyTerminal terminal(TAFELINO_BINARY, options);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 1);
  EXPECT_FALSE(terminal.EverOnAlternateScreen());
  const std::string line = "tafelino: " + GetParam().message;
  // size() counts bytes, which equals columns only while the messages are ASCII. Each line must
  // also stay within 80, or the subtraction wraps around; the longest here, for the control
  // character, has 77.
  EXPECT_EQ(terminal.Row(1), line + std::string(80 - line.size(), ' '));
  EXPECT_EQ(terminal.Row(2), std::string(80, ' '));
  EXPECT_TRUE(directory.FileNames().empty());
}

// The cases fail for different reasons: "EURO" is too long, while "€" (one character, though three
// bytes) and "E\tR" (three characters) have a permitted length and fail for their content. An
// empty value is an error too, not the same as no setting.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedCurrencyTest,
    ::testing::Values(RefusedCurrencyCase{"Empty", "", "TAFELINO_CURRENCY: empty, expected 1 to 3 characters"},
                      RefusedCurrencyCase{"TooLong", "EURO",
                                          "TAFELINO_CURRENCY: 4 characters, expected 1 to 3 characters"},
                      RefusedCurrencyCase{"NotInCodePage437", "€", "TAFELINO_CURRENCY: character not in code page 437"},
                      RefusedCurrencyCase{"ControlCharacter", "E\tR",
                                          "TAFELINO_CURRENCY: control character, expected printable characters"}),
    [](const ::testing::TestParamInfo<RefusedCurrencyCase>& info) { return info.param.name; });

struct TerminationCase {
  const char* name;
  int signalNumber;
  int exitCode;
};

class TerminationTest : public ProgramTest, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationTest, ASignalInTheMainMenuSavesTheDataAndRestoresTheTerminal) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  terminal.Signal(GetParam().signalNumber);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, GetParam().exitCode);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  ExpectDataFilesOfAFirstRun();
}

// The exit codes follow the shell's convention of 128 plus the signal number: SIGHUP is 1, SIGINT
// 2 and SIGTERM 15.
INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest,
                         ::testing::Values(TerminationCase{"HangUp", SIGHUP, 129},
                                           TerminationCase{"Terminate", SIGTERM, 143},
                                           TerminationCase{"Interrupt", SIGINT, 130}),
                         [](const ::testing::TestParamInfo<TerminationCase>& info) { return info.param.name; });

// The terminal goes away under the program: it must neither hang nor lose
// the data.
TEST_F(ProgramTest, ATerminalThatHangsUpEndsTheProgramWithItsDataSaved) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  terminal.HangUp();
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  // The same code as for a SIGHUP sent directly. The modes are not compared here, as the terminal
  // is gone.
  EXPECT_EQ(status->code, 129);
  ExpectDataFilesOfAFirstRun();
}

// A file size limit (ulimit -f) is a full disk to the program: the save
// failure dialog, not the end by SIGXFSZ. The limit lets the start open the
// larger record files and refuses the header's replacement.
TEST_F(ProgramTest, AFileSizeLimitGivesTheSaveFailureDialog) {
  {
    // A first run without the limit creates the data files. speisen3.dat has 18100 bytes, far
    // above the limit set below, so the limited run has to find it already there.
    PtyTerminal first(TAFELINO_BINARY, Options());
    WaitForMainMenu(first);
    EndFromTheMainMenu(first);
  }
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // signal() returns the previous disposition, so this also checks that it was the default. An
  // ignored SIGXFSZ would be inherited through exec and hide whether the program deals with the
  // signal itself.
  ASSERT_EQ(std::signal(SIGXFSZ, SIG_DFL), SIG_DFL) << "the program must meet the signal's default action";
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the test can raise the soft one again
  // without privileges.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The program inherits the limit when it is started. The test process takes its own back
  // straight afterwards, so that its other files, such as a log, are not cut off.
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  WaitForMainMenu(terminal);
  OpenItemScreen(terminal);
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(9, 19, " Bei Nummer 980-999")) << terminal.Row(19);
  // Each return ends one field: number, three text lines of which the last two stay empty, group
  // and price. The F2 sent after "Alles ok." then triggers the save that meets the limit.
  terminal.Send("42\rGulaschsuppe\r\r\r12\r12,5\r");
  ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Alles ok.")) << terminal.Row(19);
  terminal.Send(kF2);

  ASSERT_TRUE(terminal.WaitForText(3, 10, "║ ! SPEICHER-FEHLER !  speisen1.dat konnte nicht geschrieben werden."))
      << terminal.Row(10);
  EXPECT_EQ(terminal.Text(3, 11, 44), "║ Ursache: Datei zu groß für den Datenträger");
  // Here the wait is expected to run out: after 200 ms the program must still be alive with its
  // dialog.
  EXPECT_FALSE(terminal.WaitExit(200ms).has_value()) << "ended by the limit";
}

class CrashSignalTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrashSignalTest, RestoresTheTerminalBeforeTheDefaultAction) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  // Makes sure that the program really has changed the modes; otherwise finding them equal after
  // the crash would prove nothing.
  ASSERT_FALSE(SameModes(terminal.Modes(), terminal.StartModes()));
  terminal.Signal(GetParam());
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  // The process must die by the signal itself rather than exit with a code, so that its parent
  // sees the true cause. The data files are not checked, unlike after the signals that end the
  // program in order.
  EXPECT_EQ(status->signal, GetParam());
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignalTest, ::testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // sigabbrev_np, a glibc function, gives the name without its prefix,
                           // such as SEGV, which is valid as part of a test name.
                           return std::string(sigabbrev_np(info.param));
                         });

// An 80 x 24 window must never be a trap: F10 at the notice ends the program
// with its data saved, as F10 and J would.
TEST_F(ProgramTest, F10AtTheSizeNoticeEndsTheProgramWithItsDataSaved) {
  PtyOptions options = Options();
  // One row too few, with the width left at its default, so the notice's second sentence fits on
  // one row.
  options.rows = 24;
  PtyTerminal terminal(TAFELINO_BINARY, options);
  ASSERT_TRUE(terminal.WaitForText(1, 2, kWayOn)) << terminal.Row(1) << "\n" << terminal.Row(2);
  terminal.Send(kF10);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  ExpectDataFilesOfAFirstRun();
}

TEST_F(ProgramTest, ASmallTerminalHoldsTheProgramUntilItIsLargeEnough) {
  PtyOptions options = Options();
  options.columns = 60;
  options.rows = 20;
  PtyTerminal terminal(TAFELINO_BINARY, options);
  ASSERT_TRUE(terminal.WaitForText(1, 1, "Das Terminal ist zu klein: 80 x 25 Zeichen nötig,")) << terminal.Row(1);
  // The first sentence would need 49 + 1 + 14 = 64 columns, so "jetzt 60 x 20." moves down as a
  // whole. The second needs 63 and breaks before "das", although "das Programm" would still fit on
  // its row, which would then be 54 columns long.
  EXPECT_EQ(terminal.Text(1, 2, 15), "jetzt 60 x 20. ");
  EXPECT_EQ(terminal.Text(1, 3, 42), "Bitte das Fenster vergrößern oder mit F10 ");
  EXPECT_EQ(terminal.Text(1, 4, 22), "das Programm beenden. ");

  // Keys typed meanwhile are discarded: F2 opens no master-data menu later.
  terminal.Send(kF2);
  // The key must have been read while the notice is up. If it were still waiting at the resize,
  // the main menu could receive it and the test would not show that it is discarded.
  ASSERT_TRUE(terminal.WaitUntilInputRead());
  terminal.Resize(70, 24);
  ASSERT_TRUE(terminal.WaitForText(1, 1, "Das Terminal ist zu klein: 80 x 25 Zeichen nötig, jetzt 70 x 24. "))
      << terminal.Row(1);
  EXPECT_EQ(terminal.Text(1, 2, 64), kWayOn + " ");
  // At 70 columns both sentences fit on one row each, so rows 3 and 4 of the earlier notice must
  // have been cleared.
  EXPECT_EQ(terminal.Row(3), std::string(70, ' '));

  // Exactly the required size is enough. That the main menu appears, and not the master-data menu,
  // shows that the F2 was dropped.
  terminal.Resize(80, 25);
  WaitForMainMenu(terminal);
  EXPECT_EQ(terminal.Text(1, 17, 57), "│  < F10 >  Programm beenden" + std::string(28, ' ') + "║");

  // A larger terminal shows the screen at the top left, the rest blank.
  terminal.Resize(100, 30);
  // The main menu was on the screen before the resize, so waiting for it alone could succeed too
  // early. Column 81 lies beyond the old width and is checked as well.
  ASSERT_TRUE(terminal.WaitFor([&] { return terminal.CellAt(81, 5).text == " " && ShowsMainMenu(terminal); }));
  EXPECT_EQ(terminal.Text(81, 1, 20), std::string(20, ' '));
  EXPECT_EQ(terminal.Row(26), std::string(100, ' '));

  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
}

}  // namespace
}  // namespace e2e
