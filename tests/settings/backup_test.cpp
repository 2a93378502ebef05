// The data backup: its box and prompts, the copy through the host's command
// processor into temporary directories, the tables read back afterwards, a
// failed copy, and the key it hands back to the main menu.
#include "settings/backup.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "console/calendar.h"
#include "host_shell/host_command_processor.h"
#include "store/data_file_names.h"
#include "support/program_fixture.h"
#include "support/removable_medium.h"
#include "support/screen_text.h"

namespace {

using testing_support::Rep;

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF8;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

constexpr std::array<std::string_view, 5> kDataFiles = {store::kHeaderFileName, store::kItemTextFileName,
                                                        store::kCardContentFileName, store::kSettingsFileName,
                                                        store::kPrinterFileName};

const std::string kBlankDateRow = " │" + std::string(33, ' ') + "║";

// Columns 25..60 of rows 13..19.
std::vector<std::string> ExpectedBox(const std::string& dateRow) {
  return {
      " ┌" + Rep("─", 30) + "╨──╖", " │  D A T E N S I C H E R U N G    ║", dateRow,
      " ├" + Rep("─", 33) + "╢",    " │ Bitte Laufwerk A/B angeben:  _  ║", "═╡ <ESC> Abbruch                   ║",
      " ╘" + Rep("═", 33) + "╝",
  };
}

std::string MainMenuTitle(const testing_support::ScriptedMachine& pc) { return pc.Text(4, 5, 29); }
const std::string kMainMenuTitle = "P R O G R A M M A U S W A H L";

// A program on the scripted machine whose command processor is the host's,
// copying from the data directory to a temporary drive A; drive B is a
// directory that does not exist.
class BackupTest : public ::testing::Test {
 protected:
  BackupTest()
      : processor(host_shell::OpenHostCommandProcessor({driveA.Path(), driveA / "missing"}, f.dir.Path(),
                                                       testing_support::NeverOnOwnDisk)) {
    f.pc.UseCommandProcessor(processor.get());
  }

  store::Tables& tables() { return f.context.tables(); }

  // Runs the backup until the key script runs out.
  void RunUntilScriptEnds() { EXPECT_THROW(settings::BackupData(f.context), ScriptExhausted); }

  std::vector<std::string> BoxRows() const {
    std::vector<std::string> rows;
    for (int row = 13; row <= 19; ++row) rows.push_back(f.pc.Text(25, row, 36));
    return rows;
  }

  std::vector<std::string> Lines(int first, int last) const {
    std::vector<std::string> lines;
    for (int row = first; row <= last; ++row) {
      std::string line = f.pc.Row(row);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  ProgramFixture f{{5, 3, 2027}};
  TempDirectory driveA;
  std::unique_ptr<pc::CommandProcessor> processor;
};

TEST_F(BackupTest, FirstOpeningShowsABlankDateRowAndWaitsOnTheDriveField) {
  RunUntilScriptEnds();

  EXPECT_EQ(BoxRows(), ExpectedBox(kBlankDateRow));
  EXPECT_EQ(f.pc.machine.console.WhereX(), 57);
  EXPECT_EQ(f.pc.machine.console.WhereY(), 17);
  EXPECT_EQ(f.context.lastKey, 0);
}

TEST_F(BackupTest, TheDateOfTheLastBackupHasBlankFilledDayAndMonth) {
  struct Case {
    pc::DosDate date;
    const char* shown;
  };
  for (const Case& c :
       {Case{{5, 3, 2027}, " 5. 3.2027"}, Case{{22, 12, 2026}, "22.12.2026"}, Case{{1, 10, 1999}, " 1.10.1999"}}) {
    SCOPED_TRACE(c.shown);
    tables().lastBackupDate = console::DateToDayNumber(c.date.day, c.date.month, c.date.year);

    RunUntilScriptEnds();

    EXPECT_EQ(BoxRows(), ExpectedBox(std::string(" │ letzte Sicherung am: ") + c.shown + " ║"));
  }
}

TEST_F(BackupTest, TheDrivePromptTakesOnlyTheDriveLettersAndEscape) {
  struct Case {
    std::vector<console::KeyCode> keys;
    const char* drive;
  };
  for (const Case& c :
       {Case{{'x', kEnter, '1', 'c', kF8, 'a'}, "A"}, Case{{'A'}, "A"}, Case{{' ', 'b'}, "B"}, Case{{'B'}, "B"}}) {
    SCOPED_TRACE(c.drive);
    for (const console::KeyCode key : c.keys) f.pc.Keys({key});

    RunUntilScriptEnds();

    EXPECT_EQ(f.pc.Text(25, 17, 36), std::string(" │  Diskette in Laufw. ") + c.drive + " einlegen  ║");
    EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡  <ESC> Abbruch      ok <ENTER>  ║");
    EXPECT_TRUE(f.pc.CommandsRun().empty());
  }
}

TEST_F(BackupTest, EscapeAtEitherPromptLeavesEverythingAsItWas) {
  const store::DayNumber earlier = console::DateToDayNumber(1, 2, 2027);
  struct Case {
    const char* what;
    std::vector<console::KeyCode> keys;
  };
  for (const Case& c : {Case{"at the drive prompt", {kEscape}}, Case{"after an ignored key", {'x', kEscape}},
                        Case{"at the insert prompt", {'b', kEscape}}}) {
    SCOPED_TRACE(c.what);
    tables().lastBackupDate = earlier;
    tables().dailyCardPrintDate = {24, 12, 2027};
    f.pc.ClearEvents();
    for (const console::KeyCode key : c.keys) f.pc.Keys({key});

    settings::BackupData(f.context);

    EXPECT_EQ(f.context.lastKey, kEscape);
    EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
    EXPECT_TRUE(f.pc.CommandsRun().empty());
    EXPECT_TRUE(f.context.data.IsOpen()) << "the data were not saved and closed";
    EXPECT_EQ(tables().lastBackupDate, earlier);
    EXPECT_EQ(tables().dailyCardPrintDate, (pc::DosDate{24, 12, 2027}));
    EXPECT_EQ(f.pc.BeepCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(driveA.Path()));
  }
}

TEST_F(BackupTest, CopiesTheSavedDataFilesToTheDriveAndReadsThemBack) {
  f.PutItem(7, 123, "Schnitzel Wiener Art", 2, 12.5, "mit Pommes frites");
  tables().groups[2] = "Hauptgerichte";
  tables().dailyCardPrintDate = {24, 12, 2027};
  f.pc.Keys({'a', kEnter});

  RunUntilScriptEnds();

  EXPECT_EQ(f.pc.CommandsRun(), (std::vector<std::string>{"c:\\command.com /C copy speisen*.* A:",
                                                          "c:\\command.com /C copy tafelino*.* A:"}));
  EXPECT_EQ(Lines(1, 12),
            (std::vector<std::string>{"Datensicherung...", "", "SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT",
                                      "        3 Datei(en) kopiert", "TAFELINO.DRU", "TAFELINO.SET",
                                      "        2 Datei(en) kopiert", "", "---Taste-drücken---", ""}));
  for (const std::string_view name : kDataFiles) {
    const std::string file(name);
    EXPECT_FALSE(driveA.Read(file).empty()) << file;
    if (name != store::kHeaderFileName) {
      EXPECT_EQ(driveA.Read(file), f.dir.Read(file)) << file;
    }
  }
  // The backup done, the header file is written again at once: it differs
  // from its copy in the date of the last backup (its second line) only.
  const std::string header(store::kHeaderFileName);
  const std::string backupDate = std::to_string(console::DateToDayNumber(5, 3, 2027));
  std::string copiedHeader = driveA.Read(header);
  ASSERT_EQ(copiedHeader.substr(0, 9), "1.1 \r\n0\r\n");
  copiedHeader.replace(6, 1, backupDate);
  EXPECT_EQ(f.dir.Read(header), copiedHeader);
  EXPECT_NE(driveA.Read(std::string(store::kHeaderFileName)).find("Schnitzel Wiener Art"), std::string::npos);
  EXPECT_NE(driveA.Read(std::string(store::kHeaderFileName)).find("Hauptgerichte"), std::string::npos);
  EXPECT_EQ(tables().items[7].number, 123);
  EXPECT_EQ(tables().items[7].text1.Str(), "Schnitzel Wiener Art");
  EXPECT_EQ(tables().groups[2].Str(), "Hauptgerichte");
  EXPECT_TRUE(f.context.data.IsOpen());
  EXPECT_EQ(f.ItemTextOf(7).text2.Str(), "mit Pommes frites");
  EXPECT_EQ(tables().dailyCardPrintDate, (pc::DosDate{5, 3, 2027}));
  EXPECT_EQ(tables().lastBackupDate, console::DateToDayNumber(5, 3, 2027));
}

TEST_F(BackupTest, TheKeyAfterTheBackupIsLeftForTheMainMenuWithABeep) {
  f.pc.Keys({'A', 'x', kF10});

  settings::BackupData(f.context);

  EXPECT_EQ(f.context.lastKey, kF10);
  EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
  EXPECT_EQ(f.pc.BeepCount(), 1);
  EXPECT_EQ(f.pc.KeysLeft(), 0u);

  RunUntilScriptEnds();
  EXPECT_EQ(BoxRows()[2], " │ letzte Sicherung am:  5. 3.2027 ║");
}

TEST_F(BackupTest, AFailedCopySaysSoAndKeepsTheDateOfTheLastBackup) {
  const store::DayNumber earlier = console::DateToDayNumber(1, 2, 2027);
  tables().lastBackupDate = earlier;
  f.pc.Keys({'b', kEnter});

  RunUntilScriptEnds();

  EXPECT_EQ(Lines(1, 8),
            (std::vector<std::string>{"Datensicherung...", "", "Laufwerk B: nicht bereit", "Laufwerk B: nicht bereit",
                                      "", "Die Datensicherung ist fehlgeschlagen !", "---Taste-drücken---", ""}));
  EXPECT_EQ(f.pc.CommandsRun().size(), 2u);
  EXPECT_EQ(tables().lastBackupDate, earlier);
  EXPECT_TRUE(f.context.data.IsOpen());
}

TEST(BackupInTheProgram, TheKeyThatEndsTheBackupIsTheMainMenusNextKey) {
  TempDirectory dataDirectory;
  TempDirectory driveA;
  const auto processor = host_shell::OpenHostCommandProcessor({driveA.Path(), driveA / "missing"}, dataDirectory.Path(),
                                                              testing_support::NeverOnOwnDisk);
  testing_support::ScriptedMachine pc;
  pc.UseCommandProcessor(processor.get());
  // F10 answers "---Taste-drücken---" and opens the exit dialog at once.
  pc.Keys({kF8, 'a', kEnter, kF10, 'J'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dataDirectory.Path()).exitCode, 0);

  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.CommandsRun().size(), 2u);
  EXPECT_TRUE(driveA.Exists(std::string(store::kHeaderFileName)));
  store::DataStore saved(dataDirectory.Path());
  store::SetDefaults(saved.tables, {1, 1, 2030});
  saved.LoadData();
  EXPECT_EQ(saved.tables.lastBackupDate, console::DateToDayNumber(22, 12, 2026));
}

}  // namespace
