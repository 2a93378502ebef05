// The list of every item with its marks on the scripted machine: the rows
// of each kind of entry, the counts, the pages and their keys, and the
// screen given back.
#include "allergens/marks_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allergens/marks_fixture.h"
#include "masterdata/masterdata_test_screens.h"

namespace {

using allergens_tests::ItemMarks;
using allergens_tests::kGlutenEggMilk;
using allergens_tests::kPreservative;
using console::kEnter;
using console::kEscape;
using console::kPageDown;
using console::kPageUp;
using masterdata_tests::ExpectRows;
using testing_support::Blanks;
using testing_support::Pad;
using testing_support::Rep;
using testing_support::ScriptExhausted;

// Beside the fixture's four items, fourteen wines 601..614: seventeen items
// that need marks and a text line, two pages.
class MarksOverview : public allergens_tests::MarksFixture, public testing::Test {
 protected:
  MarksOverview() {
    // The wines take slots 11 to 24, clear of the fixture's slots 1 to 4, so number 614 is in slot
    // 24.
    for (int i = 1; i <= 14; ++i) f.PutItem(10 + i, static_cast<std::uint16_t>(600 + i), "Wein", 9, 4.0);
    store::ConfirmItemMarks(Marks(), 1, {kPreservative, kGlutenEggMilk, false, {}});
    store::ConfirmItemMarks(Marks(), 4, {0, 0, true, {}});
    // The unconfirmed state is set by hand, together with a recorded number and text that differ
    // from the item now in slot 2, number 110.
    Marks().items[2] = {0, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed};
    Marks().recorded[2] = {109, std::string_view("Schnitzel vom Schwein")};
    store::ConfirmItemMarks(Marks(), 24, {kPreservative, 0, true, {}});
  }
  // With no keys in the script the list draws its first page and then fails on its first wait for
  // a key. The exception leaves that page on the screen for the checks.
  void RunUntilScriptEnds() { EXPECT_THROW(allergens::ShowMarksOverview(context), ScriptExhausted); }
  std::string ListRow(int row) const { return pc.Text(2, row, 78); }
  std::string CountsRow() const { return pc.Text(2, 23, 78); }
  std::string PageText() const { return pc.Text(68, 23, 12); }
};

// The caller pads the number to three places. With the blanks around it, the text starts at the
// seventh cell and the marks at the forty-ninth, and the row is filled to the 78 cells inside the
// frame.
std::string Item(const char* number, const char* text, const char* marks) {
  return Pad(std::string(" ") + number + "  " + Pad(text, 40) + "  " + marks, 78);
}

TEST_F(MarksOverview, ListsEveryItemInNumberOrderWithItsMarks) {
  RunUntilScriptEnds();
  ExpectRows(pc, 4,
             {
                 "┌─ Allergene und Zusatzstoffe aller Speisen " + Rep("─", 35) + "╖",
                 Pad("│ Nr.  Text (Zeile 1)" + Blanks(28) + "Kennzeichen", 79) + "║",
                 "├" + Rep("─", 78) + "╢",
                 "│" + Item(" 20", "Salat", "keine") + "║",
                 "│" + Item("110", "Schnitzel Wiener Art", "nicht bestätigt") + "║",
                 "│" + Item("112", "Wiener Schnitzel", "A,C,G,2") + "║",
                 "│" + Item("500", "Hausgemachte Desserts", "") + "║",
                 "│" + Item("601", "Wein", "- fehlt -") + "║",
             });
  // Rows 7 to 21 hold 15 entries a page: the fixture's four and the wines 601 to 611. The second
  // page starts with 612.
  EXPECT_EQ(ListRow(21), Item("611", "Wein", "- fehlt -"));
  EXPECT_EQ(pc.Row(22), "├" + Rep("─", 78) + "╢");
  EXPECT_EQ(CountsRow(), Pad(" Ohne Kennzeichen: 13 Speisen    Nicht bestätigt: 1", 66) + "Seite 1 / 2 ");
  EXPECT_EQ(pc.Row(24), "╘═╡ Bild↓ / ENTER: weiter    Bild↑: zurück    ESC: Ende ╞" + Rep("═", 22) + "╝");
}

TEST_F(MarksOverview, PagesForwardAndBack) {
  // The checks are queued here and run inside the call further down, each after the keys before it
  // have been read.
  pc.Keys({kPageDown}).Then([&] {
    EXPECT_EQ(ListRow(7), Item("612", "Wein", "- fehlt -"));
    EXPECT_EQ(ListRow(9), Item("614", "Wein", "keine,2"));
    EXPECT_EQ(ListRow(10), Blanks(78));
    EXPECT_EQ(PageText(), "Seite 2 / 2 ");
  });
  // On the last page PageDown changes nothing and leaves the list open, whereas Enter there ends
  // it.
  pc.Keys({kPageDown}).Then([&] { EXPECT_EQ(ListRow(7), Item("612", "Wein", "- fehlt -")) << "no page after the last"; });
  pc.Keys({kPageUp}).Then([&] { EXPECT_EQ(ListRow(7), Item(" 20", "Salat", "keine")); });
  pc.Keys({kPageUp}).Then([&] { EXPECT_EQ(PageText(), "Seite 1 / 2 "); });
  pc.Keys({'x', kEnter}).Then([&] { EXPECT_EQ(PageText(), "Seite 2 / 2 ") << "Enter: the next page"; });
  pc.Keys({kEnter});  // on the last page: the end
  allergens::ShowMarksOverview(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

TEST_F(MarksOverview, EscEndsAndGivesTheRowsBack) {
  masterdata_tests::FillWithPattern(context);
  const masterdata_tests::ScreenSnapshot before = masterdata_tests::TakeSnapshot(pc);
  // A key code other than 0 is put in first, so the check for 0 below shows that the list clears
  // the field and leaves neither this value nor its own Escape behind.
  context.lastKey = console::kF10;
  // Turning a page before Escape makes sure the saved rows are those from before the list, not its
  // first page.
  pc.Keys({kPageDown, kEscape});
  allergens::ShowMarksOverview(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_TRUE(masterdata_tests::TakeSnapshot(pc) == before) << "the covered rows given back, cell by cell";
}

}  // namespace
