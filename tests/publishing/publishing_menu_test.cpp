// The publishing box that F6 typed at the main menu opens, on the scripted
// machine: its rows over the main menu, the keys it ignores, its leaving,
// that only F6 typed at the main menu opens it, and the screen of the
// house's details storing them in the house file, with a full disk that
// keeps them in memory.
#include "publishing/publishing_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "base/file_operations.h"
#include "masterdata/masterdata_test_screens.h"
#include "screen_base/main_menu_drawing.h"
#include "store/data_file_names.h"
#include "support/full_data_directory.h"
#include "support/program_fixture.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF4;
using console::kF6;
using console::kF8;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::MainMenuRows11To20;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using testing_support::Cp;
using testing_support::ProgramFixture;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

const std::string kHouseFile(store::kHouseFileName);

// Rows 11..20 with the publishing box over the main menu.
std::vector<std::string> PublishingMenuRows() {
  const std::vector<std::string> menu = MainMenuRows11To20();
  const std::string empty = " │" + Blanks(37) + "║";
  const std::vector<std::string> box = {
      " ┌" + Rep("─", 30) + "╨" + Rep("─", 6) + "╖",
      " │    V E R Ö F F E N T L I C H E N    ║",
      " ├" + Rep("─", 37) + "╢",
      empty,
      " │  <F2>   " + Pad("Karte gesetzt als PDF", 28) + "║",
      " │  <F3>   " + Pad("Webkarte mit QR-Code", 28) + "║",
      " │  <F4>   " + Pad("Preisliste als Tabelle", 28) + "║",
      "═╡  <F5>   " + Pad("Preisaushang", 28) + "║",
      " │  <F6>   " + Pad("Angaben zum Haus", 28) + "║",
      " ╘" + Rep("═", 37) + "╝",
  };
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < box.size(); ++i)
    rows.push_back(testing_support::Utf8Prefix(menu[i], 24) + box[i] + Blanks(16));
  return rows;
}

class PublishingMenu : public testing::Test {
 protected:
  void SetUp() override { screen_base::DrawMainMenu(f.context); }
  void RunUntilScriptEnds() { EXPECT_THROW(publishing::RunPublishingMenu(f.context), ScriptExhausted); }
  ProgramFixture f;
};

TEST_F(PublishingMenu, TheBoxStandsOverTheMainMenu) {
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, PublishingMenuRows());
}

// The main menu's keys reach nothing from the box: F10 opens no exit
// question, F8 no backup.
TEST_F(PublishingMenu, OtherKeysLeaveTheBoxAsItIs) {
  f.pc.Keys({'x', kF10, kF8, console::kF1, console::kF7, console::kF9});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, PublishingMenuRows());
  EXPECT_FALSE(f.dir.Exists(kHouseFile));
}

class PublishingMenuLeave : public PublishingMenu, public testing::WithParamInterface<console::KeyCode> {};

TEST_P(PublishingMenuLeave, EndsWithLastKeyZeroAndTheMainMenuDrawnAgain) {
  f.pc.Keys({GetParam()});
  publishing::RunPublishingMenu(f.context);
  EXPECT_EQ(f.context.lastKey, 0);
  ExpectRows(f.pc, 11, MainMenuRows11To20());
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, PublishingMenuLeave, testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

TEST(PublishingFromTheMainMenu, OnlyF6TypedThereOpensTheBox) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF6});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  ExpectRows(pc, 11, PublishingMenuRows());
}

// The key that answers the backup's closing message is handed on to the
// main menu's chain: F6 there opens nothing.
TEST(PublishingFromTheMainMenu, AnF6TheBackupLeavesDoesNothing) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF8, 'a', kEnter, kF6});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  ExpectRows(pc, 11, MainMenuRows11To20());
}

// ---- the house's details --------------------------------------------------

class HouseScreen : public PublishingMenu {
 protected:
  // The screen of the house's details opened from the box.
  void Open() { f.pc.Keys({kF6}); }
};

TEST_F(HouseScreen, ShowsEveryFieldWithItsLetter) {
  f.context.tables().house.name = Cp("Gasthaus zur Linde");
  f.context.tables().house.paper = store::Paper::kA5;
  Open();
  RunUntilScriptEnds();
  const std::string empty = "│" + Blanks(78) + "║";
  ExpectRows(f.pc, 4,
             {
                 "┌" + Rep("─", 78) + "╖",
                 "│" + Pad(Blanks(23) + "A N G A B E N   Z U M   H A U S", 78) + "║",
                 "├" + Rep("─", 78) + "╢",
                 empty,
                 "│ A Name       " + Pad("Gasthaus zur Linde", 64) + "║",
                 empty,
                 "│ B Adresse    " + Blanks(64) + "║",
                 "│ C            " + Blanks(64) + "║",
                 "│ D            " + Blanks(64) + "║",
                 empty,
                 "│ E Fußzeile   " + Blanks(64) + "║",
                 empty,
                 "│ F Webadresse " + Blanks(64) + "║",
                 "│ G Webordner  " + Blanks(64) + "║",
                 "│              " + Pad("leer: der Ordner web im Datenverzeichnis", 64) + "║",
                 empty,
                 "│ H Papier     " + Pad("A5    H wechselt zwischen A4 und A5", 64) + "║",
                 "├" + Rep("─", 78) + "╢",
                 "│ " + Pad("Drücken Sie den gewünschten Kennbuchstaben !        <ESC> zurück", 77) + "║",
                 "╘" + Rep("═", 78) + "╝",
             });
}

// Every text by its letter (in either case), the paper by H, stored at
// ESC in the house file; the box is there again.
TEST_F(HouseScreen, StoresTheDetailsInTheHouseFile) {
  Open();
  f.pc.Keys({'a'}).Type("Gasthaus zur Linde").Keys({kEnter});
  f.pc.Keys({'B'}).Type("Lindenstraße 4").Keys({kEnter});
  f.pc.Keys({'d'}).Type("12345 Musterstadt").Keys({kEnter});
  f.pc.Keys({'e'}).Type("Alle Preise in Euro inkl. MwSt. und Bedienung").Keys({kEnter});
  f.pc.Keys({'f'}).Type("https://linde.example/karte").Keys({kEnter});
  f.pc.Keys({'g'}).Type("/srv/www/karte").Keys({kEnter});
  f.pc.Keys({'h', 'h', 'H', kEscape});
  RunUntilScriptEnds();
  EXPECT_EQ(f.dir.Read(kHouseFile),
            Cp("Name=Gasthaus zur Linde\r\nAdresse1=Lindenstraße 4\r\nAdresse2=\r\nAdresse3=12345 Musterstadt\r\n"
               "Fusszeile=Alle Preise in Euro inkl. MwSt. und Bedienung\r\n"
               "Webadresse=https://linde.example/karte\r\nWebordner=/srv/www/karte\r\nPapier=A5\r\n"));
  ExpectRows(f.pc, 11, PublishingMenuRows());
}

// A text typed into its last column ends there: the field holds no more
// than the file does.
TEST_F(HouseScreen, ANameEndsAtItsFortiethCharacter) {
  Open();
  f.pc.Keys({'a'}).Type(std::string(45, 'x')).Keys({kEscape});
  RunUntilScriptEnds();
  EXPECT_EQ(f.context.tables().house.name.Str(), std::string(40, 'x'));
}

TEST_F(HouseScreen, LeftWithoutAChangeWritesNoFile) {
  Open();
  f.pc.Keys({'x', kEnter});
  RunUntilScriptEnds();
  EXPECT_FALSE(f.dir.Exists(kHouseFile));
  ExpectRows(f.pc, 11, PublishingMenuRows());
}

TEST_F(HouseScreen, AFullDiskShowsTheDialogAndKeepsTheDetailsInMemory) {
  f.context.data.SaveTables();
  testing_support::FullDataDirectory disk(f.dir.Path());
  const base::ScopedFileOperations scope(disk);
  Open();
  f.pc.Keys({'a'}).Type("Linde").Keys({kEnter}).Then([&] { disk.full = true; });
  std::string dialogRow;
  f.pc.Keys({kEscape}).Then([&] { dialogRow = f.pc.Text(3, 10, 76); });
  f.pc.Keys({kEnter}).Then([&] { EXPECT_EQ(f.pc.Text(3, 10, 76), dialogRow) << "Enter tries again"; });
  f.pc.Keys({kEscape});
  RunUntilScriptEnds();
  EXPECT_EQ(dialogRow, "║ ! SPEICHER-FEHLER !  tafelino.hau konnte nicht geschrieben werden.       ║");
  EXPECT_FALSE(f.dir.Exists(kHouseFile));
  ExpectRows(f.pc, 11, PublishingMenuRows());
  disk.full = false;
  f.context.data.SaveTables();
  EXPECT_EQ(f.dir.Read(kHouseFile).substr(0, 12), "Name=Linde\r\n");
}

}  // namespace
