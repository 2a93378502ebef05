// The main menu, its dialogs, start-up and shutdown, driven through the
// scripted machine on a temporary data directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/instance_lock.h"
#include "app/lifecycle.h"
#include "app/main_dialogs.h"
#include "screen_base/program_context.h"
#include "store/data_store.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Pad;
using testing_support::Rep;

using console::kEnter;
using console::kEscape;
using console::kF1;
using console::kF10;
using console::kF3;
using console::kF6;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

// Builds rows 1 to 24 of the menu screen, each 80 columns wide. The date must be 10 characters,
// since 68 + 10 + 2 makes 80, and the counter 16, since 61 + 16 + 3 makes 80. With any other
// length the expected row cannot match the screen.
std::vector<std::string> ExpectedMainMenu(const std::string& date, const std::string& counter) {
  // These seven rows are screen rows 1 to 7. Row 7 holds the F1 line beside the bottom edge of the
  // counter box, so it cannot come from the loop below.
  std::vector<std::string> rows = {
      "┌" + Rep("─", 78) + "╖",
      Pad("│ TELLERWERK", 68) + date + " ║",
      "╘" + Rep("═", 78) + "╝",
      "┌" + Rep("─", 55) + "╖  ┌" + Rep("─", 19) + "╖",
      "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║  │  Anzahl  Speisen  ║",
      "├" + Rep("─", 55) + "╢  │ " + counter + "  ║",
      Pad("│  < F1 >   Hilfe", 56) + "║  ╘" + Rep("═", 19) + "╝",
  };
  // Ten entries for rows 8 to 17, counting the empty one before F10. Other tests rely on these
  // positions: F9, the eighth entry, stands on row 15, where the exit box begins.
  for (const char* line :
       {"< F2 >   Stammdaten (Speisen/Warengruppen/Texte)", "< F3 >   Preise / Allergene", "< F4 >   Tageskarte",
        "< F5 >   Speisekarten", "< F6 >   Karten veröffentlichen", "< F7 >   Listenausdruck",
        "< F8 >   Datensicherung", "< F9 >   Programm-/ Druckereinstellungen", "", "< F10 >  Programm beenden"}) {
    // The inner Pad puts the right frame on column 57, and the outer one fills the area below the
    // counter box with blanks up to column 80.
    rows.push_back(Pad(Pad(std::string("│  ") + line, 56) + "║", 80));
  }
  rows.push_back(Pad("╘" + Rep("═", 55) + "╝", 80));
  for (int row = 19; row <= 24; ++row) rows.push_back(std::string(80, ' '));
  return rows;
}

// Compares whole rows from firstRow downwards, counting screen rows from 1. Rows beyond the end of
// the list are not checked, so a list from ExpectedMainMenu says nothing about row 25.
void ExpectRows(const ScriptedMachine& pc, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    EXPECT_EQ(pc.Row(row), rows[i]) << "row " << row;
  }
}

// Runs the program until the key script runs out, leaving the screen as
// the last key wait saw it.
void RunUntilScriptEnds(ScriptedMachine& pc, const TempDirectory& dir) {
  // ScriptExhausted has to pass through RunProgram uncaught. If the program ends by itself,
  // nothing is thrown and the expectation fails, so this also shows that the program was still
  // asking for a key. The 0 is the number of program parameters.
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
}

TEST(MainMenu, FirstRunShowsEveryRowInLightGreyAndLeavesTheCursorOnRow25) {
  TempDirectory dir;
  ScriptedMachine pc;
  RunUntilScriptEnds(pc, dir);
  ExpectRows(pc, 1, ExpectedMainMenu("22.12.2026", "   0   frei: 999"));
  // One cell per row stands for the row's colour. Column 40 lies within the menu box on the rows
  // it covers.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(pc.Attr(40, row), 0x07) << "row " << row;
  EXPECT_EQ(pc.machine.console.WhereX(), 1);
  EXPECT_EQ(pc.machine.console.WhereY(), 25);
}

// Day and month each take two places, so 5 March 1993 becomes " 5. 3.1993". That keeps the text 10
// characters long and the frame on column 80.
TEST(MainMenu, SingleDigitDayAndMonthAreFilledWithBlanks) {
  TempDirectory dir;
  ScriptedMachine pc({5, 3, 1993});
  RunUntilScriptEnds(pc, dir);
  EXPECT_EQ(pc.Text(69, 2, 10), " 5. 3.1993");
}

TEST(MainMenu, GreenColoursFromTheSettingsFile) {
  TempDirectory dir;
  {
    // A complete first run that ends through the exit box leaves a settings file with the
    // defaults, which is then edited below.
    ScriptedMachine first;
    first.Keys({kF10, 'J'});
    EXPECT_EQ(app::RunProgram(first.machine, 0, dir.Path()).exitCode, 0);
  }
  std::string settings = dir.Read("tafelino.set");
  // Setting 10 is the tenth line: 40 0 3 3 0 1 55 0 1 0 ...
  const std::string before = "40\r\n0\r\n3\r\n3\r\n0\r\n1\r\n55\r\n0\r\n1\r\n0\r\n";
  // Stops the test if the defaults or their order have changed, because the replacement below goes
  // by position and would otherwise alter a different setting.
  ASSERT_EQ(settings.substr(0, before.size()), before);
  // The prefix is 32 characters long and ends in 0, CR, LF. Position 32 - 3 = 29 is therefore the
  // digit of the tenth line.
  settings.replace(before.size() - 3, 1, "1");
  dir.Write("tafelino.set", settings);

  ScriptedMachine pc;
  pc.Keys({kF10});  // the exit box appears in the colour in force
  RunUntilScriptEnds(pc, dir);
  // The header box on rows 1 to 3 is expected in green (0x02), while the boxes from row 4 on are
  // in light green (0x0A).
  EXPECT_EQ(pc.Attr(1, 1), 0x02);
  EXPECT_EQ(pc.Attr(40, 3), 0x02);
  EXPECT_EQ(pc.Attr(1, 4), 0x0A);
  EXPECT_EQ(pc.Attr(70, 6), 0x0A);
  EXPECT_EQ(pc.Attr(40, 17), 0x0A);  // inside the exit box
}

TEST(MainMenu, KeysWithoutAFunctionLeaveTheMenuAsItIs) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF6, 'x', kEnter, kEscape});
  RunUntilScriptEnds(pc, dir);
  ExpectRows(pc, 1, ExpectedMainMenu("22.12.2026", "   0   frei: 999"));
}

TEST(ExitDialog, ShowsItsBoxIgnoresOtherKeysAndNReturnsToTheMenu) {
  TempDirectory dir;
  ScriptedMachine pc;
  // The box must swallow Escape, the second F10 and x. If one of them closed it, the box compared
  // below would be missing or the menu's F9 line would be whole again.
  pc.Keys({kF10, kEscape, kF10, 'x'});
  RunUntilScriptEnds(pc, dir);
  // The box covers columns 30 to 69 and rows 15 to 20. Its frame joins the menu's: the ╨ falls on
  // column 57, the menu's right edge, and the ╡ on row 18, the menu's bottom line.
  const std::vector<std::string> box = {
      "┌" + Rep("─", 26) + "╨" + Rep("─", 11) + "╖",
      "│" + std::string(38, ' ') + "║",
      "│   Wollen Sie das Programm beenden ?  ║",
      "╡           (J)a  oder  (N)ein         ║",
      "│" + std::string(38, ' ') + "║",
      "╘" + Rep("═", 38) + "╝",
  };
  for (std::size_t i = 0; i < box.size(); ++i) EXPECT_EQ(pc.Text(30, 15 + static_cast<int>(i), 40), box[i]);
  // 29 columns reach exactly up to the box, which cuts the F9 line off after "Drucke".
  EXPECT_EQ(pc.Text(1, 15, 29), "│  < F9 >   Programm-/ Drucke");  // the menu beside the box stays

  ScriptedMachine again;
  // The lower-case n is used here, while other tests answer with both j and J, so the dialog has
  // to accept either case.
  again.Keys({kF10, 'n'});
  TempDirectory dir2;
  RunUntilScriptEnds(again, dir2);
  ExpectRows(again, 1, ExpectedMainMenu("22.12.2026", "   0   frei: 999"));
}

TEST(HelpAndInfo, BoxesOverTheMenuThenTheMenuAgain) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF1});
  RunUntilScriptEnds(pc, dir);
  const std::string inner(37, ' ');
  // Each string starts at column 25, one column left of the box, to include the menu beside it.
  // That column is blank except on row 18, where the menu's bottom line runs into the box at ╡.
  // The ╨ again meets the menu's right edge on column 57.
  const std::vector<std::string> help = {
      " ┌" + Rep("─", 30) + "╨" + Rep("─", 6) + "╖",
      " │              H I L F E              ║",
      " ├" + Rep("─", 37) + "╢",
      " │" + inner + "║",
      " │    Das Hilfesystem wird zur Zeit    ║",
      " │" + inner + "║",
      " │           programmiert !            ║",
      "═╡" + inner + "║",
      " ╘" + Rep("═", 37) + "╝",
  };
  for (std::size_t i = 0; i < help.size(); ++i) EXPECT_EQ(pc.Text(25, 11 + static_cast<int>(i), 40), help[i]);

  ScriptedMachine info;
  info.Keys({'I'});
  TempDirectory dir2;
  RunUntilScriptEnds(info, dir2);
  // The information box takes the place of the menu box exactly, columns 1 to 57 and rows 4 to 18,
  // so a leftover menu line would show up in the rows compared here.
  EXPECT_EQ(info.Text(1, 4, 57), "┌" + Rep("─", 55) + "╖");
  EXPECT_EQ(info.Text(1, 5, 57), "│  P R O G R A M M - Information                        ║");
  EXPECT_EQ(info.Text(1, 6, 57), "├" + Rep("─", 55) + "╢");
  EXPECT_EQ(info.Text(1, 9, 57), Pad("│   Version      :   1.1", 56) + "║");
  EXPECT_EQ(info.Text(1, 17, 57), Pad(std::string("│") + std::string(46, ' ') + "<Taste>", 56) + "║");
  EXPECT_EQ(info.Text(1, 18, 57), "╘" + Rep("═", 55) + "╝");
  EXPECT_EQ(info.Text(1, 12, 57), "│" + std::string(55, ' ') + "║");

  // Any key closes a box; the menu is drawn again and the key does nothing.
  ScriptedMachine closed;
  // F10 has to be used up by closing the information box. If it were also passed on to the menu,
  // the exit box would open, ignore F1 and x, and still be on the screen at the end.
  closed.Keys({'i', kF10, kF1, 'x'});
  TempDirectory dir3;
  RunUntilScriptEnds(closed, dir3);
  ExpectRows(closed, 1, ExpectedMainMenu("22.12.2026", "   0   frei: 999"));
}

TEST(Shutdown, ReminderSaveAndPauseThenExitCodeZeroOnACleanScreen) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF10, 'j'});
  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.keepScreenText);
  // The whole pause at the end adds up to two seconds. The signal tests expect 0 here, which is
  // how they tell that the reminder was left out.
  EXPECT_EQ(pc.TotalDelayMilliseconds(), 2000);
  for (const char* name : {"speisen1.dat", "speisen2.dat", "speisen3.dat", "tafelino.set", "tafelino.dru"}) {
    EXPECT_TRUE(dir.Exists(name)) << name;
  }
  // Row 12 is where the reminder stands and light red is the colour it clears the screen in, so a
  // blank row 12 and attribute 0x07 show that the screen was cleared again after it.
  EXPECT_EQ(pc.Row(12), std::string(80, ' '));
  EXPECT_EQ(pc.Attr(1, 1), 0x07);
}

TEST(Shutdown, TheReminderIsLightRedWithOneBlinkingWord) {
  TempDirectory dir;
  ScriptedMachine pc;
  screen_base::ProgramContext context(pc.machine, dir.Path());
  // Called directly, because a full run clears the reminder before RunProgram returns and nothing
  // of it could be examined.
  app::ShowBackupReminder(context);
  EXPECT_EQ(pc.Row(12), Pad(std::string(17, ' ') + "Denken Sie an Ihre regelmäßige Datensicherung !", 80));
  EXPECT_EQ(pc.Attr(18, 12), 12);
  // 140 is 128 + 12: the blink bit on top of light red. The text starts on column 18 and the word
  // follows 19 characters later, so its 11 letters fill columns 37 to 47, and column 48 must be
  // steady again.
  EXPECT_EQ(pc.Attr(37, 12), 140);  // "regelmäßige"
  EXPECT_EQ(pc.Attr(47, 12), 140);
  EXPECT_EQ(pc.Attr(48, 12), 12);
  EXPECT_EQ(pc.Attr(1, 1), 12);  // cleared in light red
  // The writing colour has to be back at light grey, or later output would appear in light red.
  EXPECT_EQ(pc.machine.console.TextAttr(), 0x07);
}

TEST(StartUp, AnyParameterWritesTheBannerAndTouchesNoFile) {
  TempDirectory dir;
  ScriptedMachine pc;
  // The 1 is the parameter count. The program must stop on the count alone, since the parameter
  // itself is not handed over.
  const app::RunResult result = app::RunProgram(pc.machine, 1, dir.Path());
  EXPECT_EQ(result.exitCode, 1);
  // keepScreenText goes with the starts that end in a message the user still has to read. The
  // regular end and the end by a signal return false.
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Row(1), std::string(80, ' '));
  EXPECT_EQ(pc.Text(1, 2, 72), "┌" + Rep("─", 70) + "┐");
  EXPECT_EQ(pc.Text(1, 3, 72), Pad("│ TAFELINO.EXE  V 1.1         Tellerwerk", 71) + "│");
  EXPECT_EQ(pc.Text(1, 4, 72), "└" + Rep("─", 70) + "┘");
  EXPECT_EQ(pc.machine.console.WhereY(), 5);
  // An empty directory also means that no lock file was left behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(StartUp, AHeaderOfAnotherVersionIsRefusedOnRowOneAndKeptAsItIs) {
  TempDirectory dir;
  // The data files carry a version of their own: 1.1 is refused here although the information box
  // shows 1.1 as the version of the program.
  const std::string header = "1.1\r\n0\r\n0\r\nc:\\\r\n";
  dir.Write("speisen1.dat", header);
  ScriptedMachine pc;
  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Row(1), Pad("Falsche Prg.Version gegenüber Datendatei!", 80));
  EXPECT_EQ(dir.Read("speisen1.dat"), header);
  // The refusal must come before the other data files are created, or a half-made set would lie
  // beside the foreign header.
  EXPECT_FALSE(dir.Exists("speisen2.dat"));
}

TEST(StartUp, ADataFileUnderTwoNamesIsRefusedNamingBothAndTouchesNothing) {
  TempDirectory dir;
  const std::string header = "1.0\r\n0\r\n0\r\nc:\\\r\n";
  dir.Write("speisen1.dat", header);
  // The two names differ in case alone, so this test needs a file system that tells them apart.
  // Elsewhere the second write would replace the first file.
  dir.Write("SPEISEN1.DAT", header);
  ScriptedMachine pc;
  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Row(1), Pad("Datei doppelt vorhanden: SPEISEN1.DAT und speisen1.dat", 80));
  EXPECT_EQ(pc.Row(2), Pad("Bitte eine der beiden Dateien entfernen !", 80));
  // The comparison depends on the order of the names, with upper case before lower case, and it
  // also shows that the refused start left no lock file.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"SPEISEN1.DAT", "speisen1.dat"}));
}

// A restore that brought back only part of a set (the upper-case names of a
// DOS stick missed by a copy): the start says what is missing and writes
// nothing, so that the next backup cannot put an empty set on the stick.
TEST(StartUp, AMissingHeaderBesideFilesWithDataIsRefusedNamingThemAndTouchesNothing) {
  TempDirectory dir;
  dir.Write("tafelino.pro", "26.12.2026 NEU   101 Tomatensuppe\r\n");
  // 132 zero bytes, then \x03 and abc, then 128 zero bytes: 264 bytes in all, with content only in
  // the middle. The literal is split because a hex escape takes in every hex digit that follows,
  // and a, b and c are hex digits.
  dir.Write("speisen2.dat", std::string(132, '\0') +
                                "\x03"
                                "abc" +
                                std::string(128, '\0'));
  ScriptedMachine pc;

  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Row(1), Pad("Die Datei speisen1.dat fehlt.", 80));
  EXPECT_EQ(pc.Row(2), Pad("Die anderen Dateien des Datenbestands enthalten Daten:", 80));
  // The files with data are listed by name. speisen3.dat and the settings are absent as well, but
  // the message names speisen1.dat alone as missing.
  EXPECT_EQ(pc.Row(3), Pad("  speisen2.dat, tafelino.pro", 80));
  EXPECT_EQ(pc.Row(4), Pad("Ein neuer Datenbestand würde sie überschreiben.", 80));
  EXPECT_EQ(pc.Row(5), Pad("Bitte die Datensicherung zurückspielen (README: Datensicherung) !", 80));
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"speisen2.dat", "tafelino.pro"}));
}

// A first start in a directory that holds other files, such as the home
// directory the desktop entry starts in, asks before it makes a data set
// there; N ends the start with nothing written.
TEST(StartUp, AFirstStartAmongOtherFilesAsksAndMakesTheDataSetOnlyAfterJ) {
  for (const console::KeyCode answer : {console::KeyCode{'n'}, console::KeyCode{'J'}}) {
    SCOPED_TRACE(answer);
    TempDirectory dir;
    dir.Write("Rezepte.odt", "x");
    ScriptedMachine pc;
    // x and Escape come first to show that the question accepts neither as an answer. Taking
    // Escape as a no would leave keys over and fail the KeysLeft check at the end.
    pc.Keys({'x', kEscape, answer});
    // After J the program goes on to the menu, so it needs keys to leave it again. After n it ends
    // by itself.
    if (answer == 'J') pc.Keys({kF10, 'J'});

    const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());

    if (answer == 'n') {
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_TRUE(result.keepScreenText);
      EXPECT_EQ(pc.Row(1), Pad("Im Datenverzeichnis", 80));
      EXPECT_EQ(pc.Row(2), Pad(std::filesystem::absolute(dir.Path()).lexically_normal().string(), 80));
      EXPECT_EQ(pc.Row(3), Pad("liegen andere Dateien, aber keine Daten von TAFELINO.", 80));
      EXPECT_EQ(pc.Row(4), Pad("Hier einen neuen Datenbestand anlegen (J/N) ? ", 80));
      // Neither a data file nor the lock file may remain beside the user's own file.
      EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"Rezepte.odt"});
    } else {
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_TRUE(dir.Exists("speisen1.dat"));
      EXPECT_TRUE(dir.Exists("speisen3.dat"));
    }
    EXPECT_EQ(pc.KeysLeft(), 0u);
  }
}

// Counts a crash left apart from the card records: the start mends them
// with a notice and writes nothing; the next completed operation, here the
// end, writes the mended header.
TEST(StartUp, CardCountsThatDisagreeWithTheRecordsAreRecountedWithANotice) {
  testing_support::ProgramFixture f;
  f.PutItem(1, 7, "Pils");
  // The two counts are made wrong independently of each other, one on the item side and one on the
  // card side, and SaveData writes them as they stand.
  f.context.tables().items[1].usageCount = 3;  // on no card
  f.context.tables().itemCount = 1;
  f.context.tables().cards[4].linesUsed = 9;  // with no entry
  f.context.data.SaveData();
  // Kept to compare with the file as it is while the notice waits for a key.
  const std::string header = f.dir.Read("speisen1.dat");
  std::vector<std::string> notice;
  std::string headerDuringTheNotice;
  std::uint8_t noticeColour = 0;
  ScriptedMachine pc;
  // The callbacks run when the script reaches them, that is, while the program waits for its next
  // key. The first sees the notice, the blank closes it, and the second sees the menu. They fill
  // the variables above by reference, so those must outlive RunProgram.
  pc.Then([&] {
      notice = {pc.Row(12), pc.Row(14)};
      noticeColour = pc.Attr(15, 12);
      headerDuringTheNotice = f.dir.Read("speisen1.dat");
    })
      .Keys({' '})
      .Then([&] { notice.push_back(pc.Text(4, 5, 29)); })
      .Keys({kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, f.dir.Path()).exitCode, 0);

  EXPECT_EQ(notice, (std::vector<std::string>{
                        Pad(std::string(14, ' ') + "Die Zähler der Kartenbelegung wurden neu berechnet.", 80),
                        Pad(std::string(30, ' ') + "---Taste-drücken---", 80), "P R O G R A M M A U S W A H L"}));
  EXPECT_EQ(noticeColour, 12);
  EXPECT_EQ(headerDuringTheNotice, header);
  // A fresh store reads what the program wrote to the disk. The fixture's own tables still hold
  // the wrong counts 3 and 9 and would prove nothing.
  store::DataStore data(f.dir.Path());
  store::SetDefaults(data.tables, {22, 12, 2026});
  ASSERT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_EQ(data.tables.items[1].usageCount, 0);
  EXPECT_EQ(data.tables.cards[4].linesUsed, 0);
}

// Marks whose item another program changed or deleted: the start names how
// many with a notice; the changed one stays unconfirmed, the deleted one's
// marks are dropped by the next save.
TEST(StartUp, MarksOfItemsChangedElsewhereAreNamedWithANotice) {
  testing_support::ProgramFixture f;
  f.PutItem(1, 7, "Pils");
  f.PutItem(2, 8, "Bratwurst");
  f.context.tables().itemCount = 2;
  // Both items start out confirmed and matching. Item 2 is left alone afterwards, to show that the
  // mismatch of the others does not affect it.
  store::ConfirmItemMarks(f.context.tables().marks, 1, {0, 1, false, {}});
  store::ConfirmItemMarks(f.context.tables().marks, 2, {0, 0, true, {}});
  f.context.data.SaveData();
  std::string marks = f.dir.Read("tafelino.alg");
  // The line carries the item's slot, number and name as they were when the marks were confirmed.
  // Changing the name here while the item stays "Pils" gives the same mismatch as renaming the
  // item elsewhere.
  const std::string pils = "001;007;A.............;....................;Pils";
  // If the saved line had another form, find would return npos and replace would throw
  // std::out_of_range, so the test cannot go on with an unchanged file.
  marks.replace(marks.find(pils), pils.size(), "001;007;A.............;....................;Helles");
  // Slot 9 has no item, so this line stands for marks whose item was deleted. Together with the
  // renamed one it makes the 2 in the notice.
  marks += "009;030;--------------;....................;Brot\r\n";
  f.dir.Write("tafelino.alg", marks);
  std::vector<std::string> notice;
  ScriptedMachine pc;
  pc.Then([&] {
      notice = {pc.Row(11), pc.Row(12), pc.Row(13), pc.Row(15)};
    })
      .Keys({' '})
      .Then([&] { notice.push_back(pc.Text(4, 5, 29)); })
      .Keys({kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, f.dir.Path()).exitCode, 0);

  EXPECT_EQ(notice, (std::vector<std::string>{
                        Pad("     Bei 2 Speisen passen die Allergene/Zusatzstoffe nicht mehr", 80),
                        Pad("     zur Speise: sie wurde in einem anderen Programm geändert oder gelöscht.", 80),
                        Pad("     Sie werden nicht gedruckt, bis sie geprüft sind (F3, F4).", 80),
                        Pad(std::string(30, ' ') + "---Taste-drücken---", 80), "P R O G R A M M A U S W A H L"}));
  store::DataStore data(f.dir.Path());
  store::SetDefaults(data.tables, {22, 12, 2026});
  ASSERT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_EQ(data.tables.marks.items[1].state, store::ItemMarks::State::kUnconfirmed);
  EXPECT_EQ(data.tables.marks.items[2].state, store::ItemMarks::State::kConfirmed);
  // The count falls from 2 at the program's start to 1 here: the renamed item still does not
  // match.
  EXPECT_EQ(data.MarksUnmatchedAtLoad(), 1);  // the deleted item's marks are gone
}

// Without the lock two programs could write the same files: a directory
// that cannot be locked refuses the start, naming it and the cause.
TEST(StartUp, ADirectoryThatCannotBeLockedIsRefusedNamingItAndTheCause) {
  TempDirectory dir;
  dir.Write("datei", "");
  // One case per cause: "datei" exists but is a plain file, and "fehlt" does not exist at all. The
  // causes are the system's English error texts, so the test depends on the language of those
  // messages.
  struct Case {
    std::string name;
    const char* cause;
  };
  for (const Case& c : {Case{"datei", "Not a directory"}, Case{"fehlt", "No such file or directory"}}) {
    SCOPED_TRACE(c.name);
    ScriptedMachine pc;
    const app::RunResult result = app::RunProgram(pc.machine, 0, dir / c.name);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.keepScreenText);
    EXPECT_EQ(pc.Row(1), Pad("Das Datenverzeichnis kann nicht gesperrt werden:", 80));
    EXPECT_EQ(pc.Row(2), Pad((dir / c.name).string(), 80));
    EXPECT_EQ(pc.Row(3), Pad(std::string("Ursache: ") + c.cause, 80));
  }
  // A directory that is missing must not be created on the way to the refusal.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"datei"});
}

TEST(StartUp, ASecondStartInTheSameDirectoryIsRefusedAndTouchesNothing) {
  TempDirectory dir;
  // This lock is held by the same process that then runs the program, so two InstanceLock objects
  // have to exclude each other even within one process. It must stay alive until RunProgram has
  // returned.
  const app::InstanceLock running(dir.Path());
  ASSERT_TRUE(running.Held());
  ScriptedMachine pc;
  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Row(1), Pad("TAFELINO läuft bereits in diesem Verzeichnis !", 80));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{".tafelino.lock"}) << "the running program's lock alone";
}

// The lock needs the right to write the data: an account that may only read
// them holds the directory (as a lock on the directory itself let it) in
// vain, and cannot open the lock file at all.
TEST(StartUp, AReaderOfTheDirectoryCannotKeepTheProgramFromStarting) {
  TempDirectory dir;
  const int directory = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  // LOCK_NB makes flock fail at once instead of waiting. The descriptor stays open, and the
  // directory locked, until after the InstanceLock below has come and gone.
  ASSERT_EQ(::flock(directory, LOCK_EX | LOCK_NB), 0);
  {
    const app::InstanceLock lock(dir.Path());
    EXPECT_TRUE(lock.Held());
    struct stat status {};
    ASSERT_EQ(::stat((dir / ".tafelino.lock").c_str(), &status), 0);
    // The mask removes the file type bits. 0600 leaves the owner alone with the right to read and
    // write, which is what keeps other accounts from opening the file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The child can change to another user id only when the tests run as root, so this part is
    // skipped for ordinary users. The directory is opened to others first; otherwise EACCES could
    // come from the directory and say nothing about the lock file.
    if (::geteuid() == 0) {
      // Another account, which may read the directory, cannot open the file
      // to take a lock of its own.
      std::filesystem::permissions(dir.Path(),
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                   std::filesystem::perm_options::add);
      const pid_t child = ::fork();
      if (child == 0) {
        // The order matters: the rights are given up first, then the open is tried, and errno is
        // read straight after it, before another call can change it.
        const bool refused =
            ::setuid(65534) == 0 && ::open((dir / ".tafelino.lock").c_str(), O_RDONLY) < 0 && errno == EACCES;
        ::_exit(refused ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another account opened the lock file";
    }
  }
  ::close(directory);
  // The inner block has ended, so the InstanceLock is destroyed and its file must be gone.
  EXPECT_TRUE(dir.FileNames().empty()) << "the lock's file goes with it";
}

// A killed run leaves its lock file; the next start takes it over.
TEST(StartUp, TheLockFileOfAKilledRunIsTakenOver) {
  TempDirectory dir;
  // The file exists but nobody holds a lock on it. Its mere presence must not count as a running
  // program.
  dir.Write(".tafelino.lock", "");
  const app::InstanceLock lock(dir.Path());
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(lock.Error(), 0);
}

// The user's end at the size notice takes the signals' way out, with the
// exit code of a regular end.
TEST(Signals, HangUpTerminationAndTheEndAtTheSizeNoticeSaveWithoutReminder) {
  struct EndCase {
    int signalNumber;
    int exitCode;
  };
  // An end by a signal gives 128 plus its number: 128 + 1 = 129 and 128 + 15 = 143. The 0 stands
  // for the end at the size notice and gives 0.
  for (const EndCase end : {EndCase{1, 129}, EndCase{15, 143}, EndCase{0, 0}}) {
    SCOPED_TRACE(end.signalNumber);
    TempDirectory dir;
    ScriptedMachine pc;
    pc.Keys({kF1}).Signal(end.signalNumber);  // arrives while the help box waits
    const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path());
    EXPECT_EQ(result.exitCode, end.exitCode);
    EXPECT_FALSE(result.keepScreenText);
    EXPECT_TRUE(dir.Exists("speisen1.dat"));
    EXPECT_TRUE(dir.Exists("tafelino.set"));
    // No delay at all, against 2000 at a regular end: the data is saved without the reminder and
    // its pause.
    EXPECT_EQ(pc.TotalDelayMilliseconds(), 0);
  }
}

TEST(Signals, TheLockIsFreeAgainAfterTheProgramEnds) {
  TempDirectory dir;
  {
    ScriptedMachine pc;
    pc.Keys({kF10, 'J'});
    EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  }
  // The test process lives on after the run, so the operating system does not free the lock by
  // ending it. RunProgram itself has to release it before it returns.
  const app::InstanceLock next(dir.Path());
  EXPECT_TRUE(next.Held());
}

}  // namespace
