// The item screen: its frame and status row, the record form's labels and
// message row, and the loop with its own key, over the master-data menu.
#include "masterdata/item_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "masterdata/master_data_menu.h"
#include "masterdata/masterdata_test_screens.h"
#include "screen_base/main_menu_drawing.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using masterdata_tests::TakeSnapshot;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;

// The item screen runs on a scripted machine: a test queues keys, and when the screen asks for one
// more than there are, ScriptExhausted breaks its loop and leaves the picture standing for
// comparison. The menus are drawn beneath first, since the expected rows still show the main
// menu's left edge. Some tests call the drawing functions alone; the others run the whole loop,
// where a key either leaves, starts an operation or just begins another pass. The item count
// decides which status row is right.
const std::string kStatusWithEntry = "│  F2: Neuanlage            F4: Suchen                     ESC: Menü  ║ ";
const std::string kStatusMemoryFull = "│  Speicher belegt          F4: Suchen                     ESC: Menü  ║ ";

// What the item screen is opened over: the main menu and the master-data
// menu box, which waits for its key when the script runs out.
void OpenMasterDataMenu(ProgramFixture& f) {
  // The key queue must still be empty here, or the master-data menu would take keys meant for the
  // item screen. Tests therefore queue theirs after this call.
  screen_base::DrawMainMenu(f.context);
  EXPECT_THROW(masterdata::RunMasterDataMenu(f.context), ScriptExhausted);
}

// Columns 1..5 of rows 9..20 as the main menu leaves them.
std::string MenuLeftOf(int row) {
  // The main menu's blank row between its F9 and F10 entries, so there is no key bracket to show.
  if (row == 16) return "│    ";
  if (row <= 17) return "│  < ";
  if (row == 18) return "╘════";
  return Blanks(5);
}

// Rows 9..20 of the empty item screen over the main menu.
std::vector<std::string> ExpectedItemScreen(const std::string& status) {
  // Each row is 72 columns wide and starts at column 6. The ╨ falls on column 57 (5 + 1 + 50
  // columns come before it), where the right edge of the main menu meets the top of this frame.
  const std::vector<std::string> frame = {
      "┌" + Rep("─", 50) + "╨" + Rep("─", 18) + "╖ ",
      Pad("│  Stammdaten   Speisen / Getränke / Texte", 70) + "║ ",
      "├" + Rep("─", 69) + "╢ ",
      "│" + Blanks(69) + "║ ",
      "│" + Blanks(69) + "║ ",
      "│" + Blanks(69) + "║ ",
      "│" + Blanks(69) + "║ ",
      "│" + Blanks(69) + "║ ",
      "│" + Blanks(69) + "║ ",
      "├" + Rep("─", 69) + "╢ ",
      status,
      "╘" + Rep("═", 69) + "╝ ",
  };
  std::vector<std::string> rows;
  // 5 columns of menu, 72 of frame and 3 blanks fill the 80 columns that Row() is compared with.
  for (int i = 0; i < 12; ++i) rows.push_back(MenuLeftOf(9 + i) + frame[static_cast<std::size_t>(i)] + Blanks(3));
  return rows;
}

struct StatusCase {
  const char* name;
  std::uint16_t itemCount;
  std::string status;
};

class ItemScreenStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ItemScreenStatus, FrameOverTheMenusWithTheStatusRowOfTheItemCount) {
  ProgramFixture f;
  OpenMasterDataMenu(f);
  // Only the count is set and no items are put in, so the status row has to follow itemCount
  // itself, not the contents of the slots.
  f.context.tables().itemCount = GetParam().itemCount;
  masterdata::DrawItemScreen(f.context);
  ExpectRows(f.pc, 9, ExpectedItemScreen(GetParam().status));
}

// 998 and 999 lie on either side of the limit: with one slot free F2 is still offered, and at 999
// the full-memory text takes its place.
INSTANTIATE_TEST_SUITE_P(ItemCounts, ItemScreenStatus,
                         ::testing::Values(StatusCase{"none", 0, kStatusWithEntry},
                                           StatusCase{"oneSlotFree", 998, kStatusWithEntry},
                                           StatusCase{"memoryFull", 999, kStatusMemoryFull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemScreenForm, LabelsAndAMessageOverTheStatusRowKeepTheFrameEdges) {
  ProgramFixture f;
  OpenMasterDataMenu(f);
  masterdata::DrawItemScreen(f.context);
  masterdata::DrawItemFormLabels(f.context);
  // Padded to 65, the message covers columns 9 to 73, which is the whole status text; the frame
  // edge at column 76 lies beyond it and must survive.
  masterdata::WriteItemMessage(f.context, base::Utf8ToCp437(Pad("Datensatz löschen (J/N) ?", 65)));
  EXPECT_EQ(f.pc.Row(12), "│  < │  Nr:     " + Blanks(59) + "║    ");
  EXPECT_EQ(f.pc.Row(16),
            "│    │" + Blanks(10) + "Warengruppe:" + Blanks(16) + "Preis Verkauf:" + Blanks(17) + "║    ");
  EXPECT_EQ(f.pc.Row(19), Blanks(5) + "│  " + Pad("Datensatz löschen (J/N) ?", 65) + "  ║" + Blanks(4));

  // The short full-memory message leaves the end of the status row visible.
  masterdata::DrawItemScreen(f.context);
  // This text has 48 characters and is not padded, so it ends at column 56. "ESC: Menü" starts at
  // column 65 and stays readable.
  masterdata::WriteItemMessage(f.context, base::Utf8ToCp437(" ACHTUNG:  Speicherplatz für Stammdaten belegt !"));
  EXPECT_EQ(f.pc.Row(19), Blanks(5) + "│  " + " ACHTUNG:  Speicherplatz für Stammdaten belegt !" +
                              "        ESC: Menü  ║ " + Blanks(3));
}

class ItemScreenLeave : public ::testing::TestWithParam<console::KeyCode> {};

TEST_P(ItemScreenLeave, RestoresRows7To24ExactlyAndLeavesLastKeyAlone) {
  ProgramFixture f;
  OpenMasterDataMenu(f);
  // A marker that no queued key equals. If the loop read its keys into lastKey, Escape or Enter
  // would replace it and the menu below would later act on that key.
  f.context.lastKey = 'q';
  // Taken with the menu box already open, so the comparison covers characters and attributes of
  // all 80 by 25 cells, not just the rows the item screen draws on.
  const auto before = TakeSnapshot(f.pc);
  f.pc.Keys({GetParam()});
  masterdata::RunItemScreen(f.context);
  EXPECT_TRUE(TakeSnapshot(f.pc) == before);
  ExpectRows(f.pc, 11, masterdata_tests::MasterDataMenuRows());
  EXPECT_EQ(f.context.lastKey, 'q');
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, ItemScreenLeave, ::testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

TEST(ItemScreenLoop, OtherKeysAreIgnoredAndNeverReachLastKey) {
  ProgramFixture f;
  OpenMasterDataMenu(f);
  f.context.lastKey = 'q';
  // F3 would open the renaming in the master-data menu, so it must not get through to lastKey from
  // here; the blank and the letter stand for ordinary typing.
  f.pc.Keys({'x', kF3, kF5, kF10, ' '});
  EXPECT_THROW(masterdata::RunItemScreen(f.context), ScriptExhausted);
  ExpectRows(f.pc, 9, ExpectedItemScreen(kStatusWithEntry));
  EXPECT_EQ(f.context.lastKey, 'q');
}

// ---- with the item operations ---------------------------------------------

// The item screen opened from the master-data menu, with one item.
class ItemScreenPass : public ::testing::Test {
 protected:
  void SetUp() override {
    // The item has number 42 but lies in slot 3, so a test can tell whether a slot or an item
    // number was stored.
    f.PutItem(3, 42, "Tomatensuppe", 2, 4.5, "mit Sahne");
    OpenMasterDataMenu(f);
  }
  // The loop has to be still waiting for a key at the end of the script; a screen that returned by
  // itself would fail here.
  void RunUntilScriptEnds() { EXPECT_THROW(masterdata::RunItemScreen(f.context), ScriptExhausted); }
  ProgramFixture f;
};

const std::string kFullMemoryRow =
    Blanks(5) + "│  " + " ACHTUNG:  Speicherplatz für Stammdaten belegt !" + "        ESC: Menü  ║ " + Blanks(3);

TEST_F(ItemScreenPass, F2WithFullMemoryGivesTheMessageWithoutTheForm) {
  f.context.tables().itemCount = 999;
  f.pc.Keys({kF2});
  RunUntilScriptEnds();
  // The message hides "Speicher belegt" and "F4: Suchen" but leaves the ESC hint, as it is shorter
  // than the status row.
  EXPECT_EQ(f.pc.Row(19), kFullMemoryRow);
  // Without the label "Nr:" on row 12 it is certain that the form was not drawn before the count
  // was tested.
  EXPECT_EQ(f.pc.Row(12), MenuLeftOf(12) + "│" + Blanks(69) + "║    ");
}

TEST_F(ItemScreenPass, AfterTheFullMemoryMessageTheNextPassDrawsTheFrameAgain) {
  f.context.tables().itemCount = 999;
  // The message stays up while the loop waits; "x" does nothing but start the next pass, and that
  // pass wipes the message.
  f.pc.Keys({kF2, 'x'});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 9, ExpectedItemScreen(kStatusMemoryFull));
}

TEST_F(ItemScreenPass, AnExistingNumberOpensItsRecord) {
  f.pc.Keys({kF2, '4', '2', kEnter});
  RunUntilScriptEnds();
  // The slot, not the number 42 that was typed.
  EXPECT_EQ(f.context.currentSlot, 3);
  EXPECT_EQ(f.pc.Text(9, 19, 65), "NUMMER BEREITS VORHANDEN / F2: Ändern / F5: Löschen / F10: zurück");
  EXPECT_EQ(f.pc.Text(34, 12, 12), "Tomatensuppe");
}

// The flag is cleared before each key: after F10 on the record, "x" does
// not open it again.
TEST_F(ItemScreenPass, AfterTheRecordTheNextPassIsAnEmptyFrame) {
  f.pc.Keys({kF2, '4', '2', kEnter, kF10, 'x'});
  RunUntilScriptEnds();
  EXPECT_FALSE(f.context.duplicateNumberFound);
  ExpectRows(f.pc, 9, ExpectedItemScreen(kStatusWithEntry));
}

TEST_F(ItemScreenPass, F4StartsTheSearch) {
  f.pc.Keys({kF4});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Text(9, 19, 65), Pad("Geben Sie den Suchbegriff ein !", 65));
}

TEST_F(ItemScreenPass, ASearchHitIsShownInTheForm) {
  // The lower-case text matches the end of "Tomatensuppe". The check is made on the item's second
  // line, which was never typed, so it can only come from the record.
  f.pc.Keys({kF4}).Type("suppe").Keys({kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Text(9, 13, 9), "mit Sahne");
}

TEST_F(ItemScreenPass, AfterASearchHitTheNextPassIsAnEmptyFrame) {
  // F10 ends the search at the hit, and "x" then gives the item screen one more pass in which the
  // record must be gone.
  f.pc.Keys({kF4}).Type("suppe").Keys({kEnter, kF10, 'x'});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 9, ExpectedItemScreen(kStatusWithEntry));
}

}  // namespace
