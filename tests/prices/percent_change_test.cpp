// The price change by percent on the scripted machine: the prompts, the
// preview's pages, its printout, N and J, the items left alone, the refusal
// of a price that would leave the field, and a full disk during the save.
#include "prices/percent_change.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "store/data_store.h"
#include "support/full_data_directory.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace {

using console::kEnter;
using console::kEscape;
using testing_support::Cp;
using testing_support::Pad;
using testing_support::ScriptExhausted;

// Each item stands for one rule. Weizen has a higher slot but a lower number than Pils, so sorting
// by number shows; Suppe lies outside group 12; the free beer and the text line must keep their
// prices under any change.
class PercentChangeTest : public ::testing::Test {
 protected:
  PercentChangeTest() {
    tables.groups[12] = "Biere";
    f.PutItem(1, 20, "Pils", 12, 2.5);
    f.PutItem(2, 10, "Weizen", 12, 3.1);
    f.PutItem(3, 30, "Suppe", 1, 4.0);
    f.PutItem(4, 40, "Freibier", 12, 0.0);
    f.PutItem(5, 50, "Nur Text", store::kTextLineGroup, 7.0);
  }
  // Script: the three answers, each ended by Enter.
  void Ask(std::string_view percent, std::string_view group, std::string_view rounding) {
    // This only queues keys; they are consumed once RunPercentChange runs. An empty answer leaves
    // just its Enter.
    pc.Type(percent).Keys({kEnter}).Type(group).Keys({kEnter}).Type(rounding).Keys({kEnter});
  }
  // The inside of the box: columns 6 to 75, right of the frame in column 5.
  std::string Inner(int row) const { return pc.Text(6, row, 70); }

  testing_support::ProgramFixture f;
  // These references are bound into f, and members are initialised in the order of declaration, so
  // f has to stay first.
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

TEST_F(PercentChangeTest, AsksInOrderAndPreviewsTheGroupsItemsByNumber) {
  pc.Type("+3,5").Keys({kEnter});
  // When the script runs dry the exception ends the dialog in mid-prompt and leaves the screen as
  // it stood, which is what the checks below read. The later runs in this test start afresh the
  // same way.
  EXPECT_THROW(prices::RunPercentChange(context), ScriptExhausted);
  EXPECT_EQ(Inner(5), Pad("           P R E I S E   I N   P R O Z E N T   Ä N D E R N", 70));
  EXPECT_EQ(Inner(6), Pad("  Änderung in % (z.B. +3,5 oder -7):           +3,5", 70));
  EXPECT_EQ(pc.Text(6, 7, 25), "  Warengruppe (0 = alle):");
  EXPECT_EQ(pc.Attr(54, 7), 0x70);  // the group is asked next
  EXPECT_EQ(pc.Text(5, 9, 1), "├");

  Ask("+3,5", "12", "");
  EXPECT_THROW(prices::RunPercentChange(context), ScriptExhausted);
  EXPECT_EQ(pc.Text(57, 7, 5), "Biere");
  EXPECT_EQ(Inner(8).substr(0, 46), "  Rundung (1: 0,01  2: 0,05  3: 0,10  4: ,x9):");

  // Rounding 4 goes up to the next price ending in 9: 3.10 * 1.035 = 3.2085 becomes 3.29 although
  // 3.19 is nearer, and 2.50 * 1.035 = 2.5875 becomes 2.59.
  Ask("+3,5", "12", "4");
  EXPECT_THROW(prices::RunPercentChange(context), ScriptExhausted);
  EXPECT_EQ(Inner(10), Pad("  Nr.  Text                                           alt      neu", 70));
  EXPECT_EQ(Inner(11), Pad("   10  Weizen" + std::string(39, ' ') + "3.10     3.29", 70));
  EXPECT_EQ(Inner(12), Pad("   20  Pils" + std::string(41, ' ') + "2.50     2.59", 70));
  EXPECT_EQ(Inner(13), Pad("", 70));  // neither the free beer nor group 1
  EXPECT_EQ(Inner(22), Pad("  Enter: nächste Seite   P: Vorschau drucken   ESC: Ende", 70));
}

TEST_F(PercentChangeTest, JStoresAndLogsEveryChangedPriceAndLeavesTheOthers) {
  tables.settings[store::Setting::changeLogEnabled] = 1;
  // Set to a key beforehand, so that the 0 expected at the end shows that the run resets it.
  context.lastKey = console::kF3;
  Ask("-10", "0", "3");
  pc.Keys({kEnter});
  // The x must be swallowed without an answer, and the question goes on waiting for J.
  pc.Then([&] { EXPECT_EQ(Inner(22), Pad("  Neue Preise speichern (J/N) ?", 70)); }).Keys({'x', 'J'});
  prices::RunPercentChange(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_DOUBLE_EQ(tables.items[1].price, 2.3);  // 2.25 up
  EXPECT_DOUBLE_EQ(tables.items[2].price, 2.8);  // 2.79
  EXPECT_DOUBLE_EQ(tables.items[3].price, 3.6);
  EXPECT_EQ(tables.items[4].price, 0.0);
  EXPECT_EQ(tables.items[5].price, 7.0);
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.Text(5, 4, 1), " ");  // the box is gone
  auto record = [](std::string number, std::string text, std::string price) {
    return "***** Preisänderung *****\r\n   Nr    : " + number + "\r\n   Text 1: " + text + "\r\n   Preis : " + price +
           " DM\r\n";
  };
  EXPECT_EQ(f.dir.Read("tafelino.pro"), Cp(record("10", "Weizen", "    2.80") + record("20", "Pils", "    2.30") +
                                           record("30", "Suppe", "    3.60")));
  // A second store reads the directory afresh, which shows that the price reached the disk and not
  // just the tables in memory.
  store::DataStore saved(f.dir.Path());
  store::SetDefaults(saved.tables, {22, 12, 2026});
  ASSERT_EQ(saved.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_DOUBLE_EQ(saved.tables.items[3].price, 3.6);
}

TEST_F(PercentChangeTest, PagesEscapePrintAndNChangeNothing) {
  // Eleven wines, 106 to 116, join Suppe in group 1. A page has ten rows, 11 to 20, so the first
  // runs from 30 to 114 and the second starts with 115.
  for (int slot = 6; slot <= 16; ++slot) f.PutItem(slot, static_cast<std::uint16_t>(100 + slot), "Wein", 1, 5.0);
  tables.settings[store::Setting::changeLogEnabled] = 1;
  const std::string headerBefore = f.dir.Read("speisen1.dat");
  Ask("+1", "1", "1");
  // P prints while page 1 is showing, yet the printout must also hold item 116 from page 2.
  pc.Then([&] { EXPECT_EQ(Inner(20).substr(0, 11), "  114  Wein"); }).Keys({'p', kEnter});
  pc.Then([&] { EXPECT_EQ(Inner(11).substr(0, 11), "  115  Wein"); });  // page 2
  pc.Keys({kEscape, 'n'});
  prices::RunPercentChange(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.items[3].price, 4.0);
  EXPECT_EQ(tables.items[16].price, 5.0);
  EXPECT_EQ(f.dir.Read("speisen1.dat"), headerBefore);
  EXPECT_FALSE(f.dir.Exists("tafelino.pro"));
  ASSERT_EQ(pc.Printouts().size(), 1u);
  EXPECT_NE(pc.Printouts()[0].find("   30  Suppe" + std::string(40, ' ') + "4.00     4.04\r\n"), std::string::npos);
  EXPECT_NE(pc.Printouts()[0].find("  116  Wein"), std::string::npos);
}

TEST_F(PercentChangeTest, APriceThatWouldLeaveTheFieldRefusesEveryChangeNamingTheItem) {
  // 990.00 * 1.02 = 1009.80 exceeds 999.99. The other items would fit, but a single one outside
  // the range stops the whole change.
  f.PutItem(6, 77, "Hummer", 12, 990.0);
  Ask("+2", "0", "1");
  pc.Then([&] { EXPECT_EQ(Inner(22), Pad("   77  Hummer läge außerhalb 0.00 - 999.99 !  <TASTE>", 70)); }).Keys({' '});
  prices::RunPercentChange(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(tables.items[1].price, 2.5);
  EXPECT_EQ(tables.items[6].price, 990.0);
}

TEST_F(PercentChangeTest, AnEmptyPercentageLeavesAtOnce) {
  pc.Keys({kEnter});
  prices::RunPercentChange(context);
  // No further key is scripted, so a second prompt would end in ScriptExhausted.
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.items[1].price, 2.5);
}

// A disk that fills up as the new prices are saved: the dialog names the
// file, and until the data are saved every file is as it was; given up, the
// prices stay in memory, and the next save writes them all.
TEST_F(PercentChangeTest, AFullDiskDuringTheSaveChangesNothingOnDiskUntilTheNextSave) {
  // Saving first gives the files a known state to compare with after the failed save.
  context.data.SaveTables();
  const std::string header = f.dir.Read("speisen1.dat");
  // The disk is declared before the scope that refers to it and so outlives it.
  testing_support::FullDataDirectory disk(f.dir.Path());
  const base::ScopedFileOperations scope(disk);
  Ask("+10", "0", "1");
  // The disk fills up only after Escape has left the preview and before J, so that the save itself
  // is what fails.
  pc.Keys({kEscape}).Then([&] { disk.full = true; }).Keys({'j'});
  std::string dialogRow;
  bool headerOld = false;
  // Screen and header are captured while the error dialog is still open, and checked after the run
  // has returned.
  pc.Then([&] {
    dialogRow = pc.Text(3, 10, 76);
    headerOld = f.dir.Read("speisen1.dat") == header;
  });
  pc.Keys({kEscape});

  prices::RunPercentChange(context);

  EXPECT_EQ(dialogRow, "║ ! SPEICHER-FEHLER !  speisen1.dat konnte nicht geschrieben werden.       ║");
  EXPECT_TRUE(headerOld) << "a failed save changed the header";
  EXPECT_EQ(f.dir.Read("speisen1.dat"), header);
  EXPECT_EQ(tables.items[1].price, 2.75) << "the new prices stay in memory";
  disk.full = false;
  context.data.SaveTables();
  // The file holds the prices in exponent form: 2.50 and 3.10 raised by 10 percent are 2.75 and
  // 3.41.
  EXPECT_NE(f.dir.Read("speisen1.dat").find(" 2.7500000000E+00"), std::string::npos);
  EXPECT_NE(f.dir.Read("speisen1.dat").find(" 3.4100000000E+00"), std::string::npos);
}

}  // namespace
