// The prices box that F3 typed at the main menu opens, and the changeover
// from DM to the euro run from it on the scripted machine: every price
// converted, the currency file, the kept folder, the change log's entry, a
// second changeover refused, and a full disk during the save leaving every
// file old.
#include "prices/prices_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "base/file_operations.h"
#include "masterdata/masterdata_test_screens.h"
#include "screen_base/main_menu_drawing.h"
#include "store/data_store.h"
#include "support/full_data_directory.h"
#include "support/program_fixture.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using console::kF8;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::MainMenuRows11To20;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using testing_support::ProgramFixture;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

// Rows 11..20 with the prices box over the main menu.
std::vector<std::string> PricesMenuRows() {
  // The bare menu supplies what stays visible left of the box. Its ten rows match the ten box rows
  // below index by index.
  const std::vector<std::string> menu = MainMenuRows11To20();
  const std::string empty = " │" + Blanks(37) + "║";
  // Each row is 40 columns wide: the column before the box, its two borders and 37 columns between
  // them. In the row with "═╡" the first column is a rule that runs into the border, not a blank.
  const std::vector<std::string> box = {
      " ┌" + Rep("─", 30) + "╨" + Rep("─", 6) + "╖",
      " │  P R E I S E  /  A L L E R G E N E  ║",
      " ├" + Rep("─", 37) + "╢",
      empty,
      " │  <F2>   " + Pad("Umstellung DM -> Euro", 28) + "║",
      empty,
      " │  <F3>   " + Pad("Preise um Prozent ändern", 28) + "║",
      "═╡" + Blanks(37) + "║",
      " │  <F4>   " + Pad("Allergene / Zusatzstoffe", 28) + "║",
      " ╘" + Rep("═", 37) + "╝",
  };
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < box.size(); ++i) {
    const std::string& row = menu[i];
    // The box from column 25 (the blank before it) to 64.
    std::string left;
    // Counts screen columns while the loop index counts bytes, because the rows are UTF-8 and a
    // line-drawing character takes three bytes for one column.
    int columns = 0;
    for (std::size_t at = 0; columns < 24; ++columns) {
      // The lead byte tells the length. The three-byte test must come first, since a lead byte
      // such as 0xE2 also passes the two-byte test.
      const std::size_t length = (static_cast<unsigned char>(row[at]) & 0xE0) == 0xE0   ? 3
                                 : (static_cast<unsigned char>(row[at]) & 0xC0) == 0xC0 ? 2
                                                                                        : 1;
      left += row.substr(at, length);
      at += length;
    }
    // 24 columns of the menu, 40 of the box and 16 blanks make the full 80.
    rows.push_back(left + box[i] + Blanks(16));
  }
  return rows;
}

// Each test gets its own program and scripted machine in f, with the main menu already on the
// screen.
class PricesMenu : public testing::Test {
 protected:
  // RunPricesMenu is called directly here, without the main menu's loop, so the menu under the box
  // has to be drawn first. ExpectRows compares it along with the box.
  void SetUp() override { screen_base::DrawMainMenu(f.context); }
  // The box goes on reading keys until it is left, so a script without a leaving key ends in this
  // exception with the box still on the screen. If the box returned by itself, the expectation
  // would fail.
  void RunUntilScriptEnds() { EXPECT_THROW(prices::RunPricesMenu(f.context), ScriptExhausted); }
  ProgramFixture f;
};

TEST_F(PricesMenu, TheBoxStandsOverTheMainMenu) {
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, PricesMenuRows());
}

TEST_F(PricesMenu, OtherKeysLeaveTheBoxAsItIs) {
  f.pc.Keys({'x', kF10, kF8, kF5});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, PricesMenuRows());
  // A changeover would have put "EUR" here.
  EXPECT_EQ(f.context.tables().currency, "");
}

// F3 opens the change by percent; an empty percentage leaves it, and the
// box is there again.
TEST_F(PricesMenu, F3OpensTheChangeByPercent) {
  f.pc.Keys({kF3});
  RunUntilScriptEnds();
  bool shown = false;
  // The title is searched for in all these rows, so the test does not depend on where the box
  // places it.
  for (int row = 4; row <= 23; ++row) {
    shown = shown || f.pc.Row(row).find("P R E I S E   I N   P R O Z E N T") != std::string::npos;
  }
  EXPECT_TRUE(shown) << "the change by percent's box";
}

TEST_F(PricesMenu, AfterTheChangeByPercentTheBoxIsThereAgain) {
  f.pc.Keys({kF3, kEnter});
  // The script now runs out at the prices box again, not inside the change by percent, so the rows
  // show the redrawn box.
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, PricesMenuRows());
}

class PricesMenuLeave : public PricesMenu, public testing::WithParamInterface<console::KeyCode> {};

TEST_P(PricesMenuLeave, EndsWithLastKeyZeroAndTheMainMenuDrawnAgain) {
  f.pc.Keys({GetParam()});
  // Called without RunUntilScriptEnds, because here the function must return by itself after a
  // single key.
  prices::RunPricesMenu(f.context);
  // The key that closed the box must not stay behind in lastKey.
  EXPECT_EQ(f.context.lastKey, 0);
  ExpectRows(f.pc, 11, MainMenuRows11To20());
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, PricesMenuLeave, testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

// ---- from the main menu ---------------------------------------------------

// A data set of three items, 60.00, 0 and 999.99 DM, saved; the change log
// on when asked.
void SaveDataSet(const TempDirectory& dir, bool changeLog = false) {
  store::DataStore data(dir.Path());
  store::SetDefaults(data.tables, {22, 12, 2026});
  // The directory must be empty, or this is not a first run. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(data.LoadData(), store::LoadOutcome::kFirstRun);
  // Three items lie in slots 1, 2 and 5. The gap matters: a conversion that walked only the first
  // three slots would miss the Hummer.
  data.tables.itemCount = 3;
  data.tables.items[1] = {10, 1, std::string_view("Braten"), 60.0, 0};
  data.tables.items[2] = {11, 35, std::string_view("Text"), 0.0, 0};
  data.tables.items[5] = {12, 1, std::string_view("Hummer"), 999.99, 0};
  for (const int slot : {1, 2, 5}) {
    // The seek chooses the slot and WriteItemText writes there, so the two calls belong together
    // in this order.
    data.SeekItemText(slot);
    data.WriteItemText();
  }
  data.tables.settings[store::Setting::changeLogEnabled] = changeLog ? 1 : 0;
  data.SaveData();
}

// Reads the files into a new store, so the tests see what reached the disk and not what a program
// run still held in memory. kLoaded also proves that the files can be read back.
store::Tables LoadedTables(const TempDirectory& dir) {
  store::DataStore data(dir.Path());
  store::SetDefaults(data.tables, {22, 12, 2026});
  EXPECT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
  return data.tables;
}

std::vector<std::string> KeptFolders(const TempDirectory& dir) {
  std::vector<std::string> folders;
  // Looks at the top level only and in no fixed order, so callers should rely on the count, or on
  // the first name when there is just one.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  return folders;
}

TEST(PricesFromTheMainMenu, OnlyF3TypedThereOpensTheBox) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF3});
  // Goes through the whole program, so F3 is read by the main menu itself. The script ends with
  // the box open.
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  ExpectRows(pc, 11, PricesMenuRows());
}

// The key that answers the backup's closing message is handed on to the
// main menu's chain: F3 there opens nothing, F4 still the daily card.
TEST(PricesFromTheMainMenu, AnF3TheBackupLeavesDoesNothing) {
  TempDirectory dir;
  ScriptedMachine pc;
  pc.Keys({kF8, 'a', kEnter, kF3});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  ExpectRows(pc, 11, MainMenuRows11To20());

  // The counterpart with F4 proves that the key really reaches the chain. Without it, the F3 half
  // would also pass if the backup simply swallowed the key.
  ScriptedMachine daily;
  daily.Keys({kF8, 'a', kEnter, kF4});
  EXPECT_THROW(app::RunProgram(daily.machine, 0, dir.Path()), ScriptExhausted);
  EXPECT_NE(daily.Row(4), pc.Row(4)) << "F4 handed on opens the daily card";
}

TEST(EuroChangeover, ConvertsEveryPriceKeepsTheOldFilesAndLogsIt) {
  TempDirectory dir;
  SaveDataSet(dir, true);
  // Read before the program runs, to be compared with the copy in the kept folder.
  const std::string oldHeader = dir.Read("speisen1.dat");
  ScriptedMachine pc;
  std::vector<std::string> offer;
  std::vector<std::string> result;
  // Then takes its snapshot between two keys: the offer after F2 and before the answer, the result
  // after J. Both read 48 columns from column 22 in rows 14 to 19.
  pc.Keys({kF3, kF2}).Then([&] {
    for (int row = 14; row <= 19; ++row) offer.push_back(pc.Text(22, row, 48));
  });
  pc.Keys({'j'}).Then([&] {
    for (int row = 14; row <= 19; ++row) result.push_back(pc.Text(22, row, 48));
  });
  pc.Keys({' ', kEscape, kF10, 'j'});
  ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  // Two of the three items are counted, since the one priced 0 has nothing to convert. The example
  // is 60.00 / 1.95583 = 30.677, so 30.68.
  EXPECT_EQ(offer, (std::vector<std::string>{
                       Pad("  Kurs:      1 EUR = 1,95583 DM", 48), Pad("  Preise:    2 werden umgerechnet", 48),
                       Pad("  Beispiel:  Braten", 48), Pad("             60.00 DM  ->  30.68 EUR", 48), Blanks(48),
                       Pad("  Alle Preise umrechnen (J/N) ?", 48)}));
  const store::Tables tables = LoadedTables(dir);
  // An exact comparison of doubles: the stored price must be the very double that the literal
  // 30.68 gives, so the result has to be rounded to cents before it is stored.
  EXPECT_EQ(tables.items[1].price, 30.68);
  EXPECT_EQ(tables.items[2].price, 0.0);
  // 999.99 / 1.95583 = 511.287.
  EXPECT_EQ(tables.items[5].price, 511.29);
  EXPECT_EQ(tables.currency, "EUR");
  EXPECT_EQ(dir.Read("tafelino.cur"), "EUR\r\n");
  const std::vector<std::string> folders = KeptFolders(dir);
  // Has to be an ASSERT, because folders[0] is used below.
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(folders[0].starts_with("tafelino-vor-euro-")) << folders[0];
  // Only the prefix and the length are checked, which leaves the date and time in the name open.
  EXPECT_EQ(folders[0].size(), std::string("tafelino-vor-euro-2026-12-22-1130").size());
  const TempDirectory& kept = dir;
  EXPECT_EQ(kept.Read(folders[0] + "/speisen1.dat"), oldHeader);
  for (const char* name : {"speisen2.dat", "speisen3.dat", "tafelino.set", "tafelino.dru"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / (folders[0] + "/" + name))) << name;
  }
  // The data set had no currency file before the changeover, so one in the folder would mean it
  // was copied too late.
  EXPECT_FALSE(std::filesystem::exists(dir / (folders[0] + "/tafelino.cur")));
  EXPECT_EQ(result[0], Pad("  Umgestellt: 2 Preise, jetzt in EUR.", 48));
  EXPECT_EQ(result[2], Pad("    " + folders[0], 48));
  EXPECT_EQ(dir.Read("tafelino.pro"),
            "***** Umstellung DM -> EUR *****\r\n   Datum : 22.12.2026\r\n   Kurs  : 1,95583\r\n");

  // A second changeover is refused, and an answer J to its message converts
  // nothing.
  ScriptedMachine again;
  std::vector<std::string> refusal;
  again.Keys({kF3, kF2}).Then([&] {
    for (int row = 14; row <= 15; ++row) refusal.push_back(again.Text(22, row, 48));
  });
  again.Keys({'j', 'j', kEscape, kF10, 'j'});
  ASSERT_EQ(app::RunProgram(again.machine, 0, dir.Path()).exitCode, 0);
  EXPECT_EQ(refusal, (std::vector<std::string>{Pad("  Die Preise sind in EUR, nicht in DM:", 48),
                                               Pad("  eine Umstellung ist nicht möglich.", 48)}));
  // Converted twice, the price would be 15.69.
  EXPECT_EQ(LoadedTables(dir).items[1].price, 30.68);
  EXPECT_EQ(KeptFolders(dir).size(), 1u);
}

TEST(EuroChangeover, AnyAnswerButJConvertsNothing) {
  TempDirectory dir;
  SaveDataSet(dir);
  ScriptedMachine pc;
  // 'n' refuses the first offer and the first ESC the second one; the next ESC leaves the box.
  pc.Keys({kF3, kF2, 'n', kF2, kEscape, kEscape, kF10, 'j'});
  ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  EXPECT_EQ(LoadedTables(dir).items[1].price, 60.0);
  EXPECT_FALSE(dir.Exists("tafelino.cur"));
  // No folder either, so the old files are not copied before the answer is J.
  EXPECT_TRUE(KeptFolders(dir).empty());
}

// A data set without a currency file whose TAFELINO_CURRENCY names EUR is
// in euro already.
TEST(EuroChangeover, IsRefusedForADataSetInTheConfiguredEuro) {
  TempDirectory dir;
  SaveDataSet(dir);
  ScriptedMachine pc;
  pc.Keys({kF3, kF2, 'j', kEscape, kF10, 'j'});
  // The last argument stands for the configured currency. With it, F2 must refuse although the
  // directory has no currency file.
  ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path(), "EUR").exitCode, 0);
  EXPECT_EQ(LoadedTables(dir).items[1].price, 60.0);
  EXPECT_FALSE(dir.Exists("tafelino.cur"));
}

TEST(EuroChangeover, AFullDiskDuringTheSaveLeavesEveryFileOld) {
  TempDirectory dir;
  SaveDataSet(dir, true);
  const std::string header = dir.Read("speisen1.dat");
  testing_support::FullDataDirectory disk(dir.Path());
  // Puts the disk that can fill up in place of the file operations until the test ends. It is
  // declared after disk, so it is undone before disk is destroyed. The data set was saved earlier,
  // with the ordinary operations.
  const base::ScopedFileOperations scope(disk);
  ScriptedMachine pc;
  std::string dialogRow;
  bool filesOld = false;
  // The disk fills up only once the offer is on the screen, so the program has started and loaded
  // normally and the failure hits the changeover's own writes.
  pc.Keys({kF3, kF2}).Then([&] { disk.full = true; }).Keys({'j'});
  pc.Then([&] {
    dialogRow = pc.Text(3, 10, 76);
    // Checked while the error dialog is still up, because the save at the program's end will
    // replace the old files.
    filesOld = dir.Read("speisen1.dat") == header && !dir.Exists("tafelino.cur") && !dir.Exists("tafelino.pro");
  });
  pc.Keys({kEscape, kEscape});  // the save, then the change log's entry: both later
  // There is room again before the program is left, so its closing save can succeed.
  pc.Then([&] { disk.full = false; }).Keys({' ', kEscape, kF10, 'j'});
  ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  EXPECT_EQ(dialogRow, "║ ! SPEICHER-FEHLER !  tafelino.cur konnte nicht geschrieben werden.       ║");
  EXPECT_TRUE(filesOld) << "a failed save converted something on disk";
  // The later save makes no second folder.
  EXPECT_EQ(KeptFolders(dir).size(), 1u);
  // Given up, the data stayed in memory: the end saved them.
  EXPECT_EQ(LoadedTables(dir).items[5].price, 511.29);
  EXPECT_EQ(dir.Read("tafelino.cur"), "EUR\r\n");
}

}  // namespace
