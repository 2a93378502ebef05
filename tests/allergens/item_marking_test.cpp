// One item's marks on the scripted machine: the checklist as it stands, the
// switching of codes (case, "keine", an unknown code), storing with Enter or
// ESC and the marks file it writes, the number prompt's refusals, the
// search, an entry made for another item, and a disk that fills up as the
// marks are saved.
#include "allergens/item_marking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allergens/marks_fixture.h"
#include "base/file_operations.h"
#include "masterdata/masterdata_test_screens.h"
#include "support/full_data_directory.h"

namespace {

using allergens_tests::DefaultLists;
using allergens_tests::ItemMarks;
using allergens_tests::kGluten;
using allergens_tests::kGlutenEggMilk;
using allergens_tests::kPreservative;
using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF4;
using masterdata_tests::ExpectRows;
using testing_support::Blanks;
using testing_support::Pad;
using testing_support::Rep;
using testing_support::ScriptExhausted;

class ItemMarking : public allergens_tests::MarksFixture, public testing::Test {
 protected:
  void RunUntilScriptEnds() { EXPECT_THROW(allergens::RunItemMarking(context), ScriptExhausted); }
  // The script runs out with nothing left: the screen returned.
  void RunToTheEnd() {
    allergens::RunItemMarking(context);
    EXPECT_EQ(pc.KeysLeft(), 0u);
  }
  std::string NoticeRow() const { return pc.Text(2, 6, 78); }
};

// A cell of the allergens' columns: " ■ A   Gluten", 26 wide.
std::string AllergenCell(bool marked, std::string code, std::string text) {
  return " " + std::string(marked ? "■" : " ") + " " + Pad(code, 2) + "  " + Pad(text, 19);
}
// A cell of the additives' columns, 39 wide.
std::string AdditiveCell(bool marked, std::string number, std::string text) {
  return " " + std::string(marked ? "■" : " ") + " " + Pad(number, 2) + "  " + Pad(text, 32);
}

TEST_F(ItemMarking, TheChecklistShowsTheItemBothListsAndTheMarks) {
  pc.Type("112").Keys({kEnter}).Type("a").Keys({kEnter}).Type("2").Keys({kEnter});
  RunUntilScriptEnds();
  const auto a = [](bool on, const char* code, const char* text) { return AllergenCell(on, code, text); };
  const auto z = [](bool on, const char* number, const char* text) { return AdditiveCell(on, number, text); };
  std::vector<std::string> rows = {
      "┌─ Allergene und Zusatzstoffe einer Speise " + Rep("─", 36) + "╖",
      Pad("│  Nr: 112  Wiener Schnitzel", 61) + "Code / Nr.:" + Blanks(7) + "║",
      Pad("│  Kennzeichen: A,2", 79) + "║",
      "├─ Allergene " + Rep("─", 66) + "╢",
      "│" + a(true, "A", "Gluten") + a(false, "F", "Soja") + a(false, "N", "Sesam") + "║",
      "│" + a(false, "B", "Krebstiere") + a(false, "G", "Milch") + a(false, "O", "Sulfite") + "║",
      "│" + a(false, "C", "Ei") + a(false, "H", "Schalenfrüchte") + a(false, "P", "Lupinen") + "║",
      "│" + a(false, "D", "Fisch") + a(false, "L", "Sellerie") + a(false, "R", "Weichtiere") + "║",
      "│" + a(false, "E", "Erdnüsse") + a(false, "M", "Senf") + a(false, "0", "keine Allergene") + "║",
      "├─ Zusatzstoffe " + Rep("─", 63) + "╢",
      "│" + z(false, " 1", "mit Farbstoff") + z(false, "11", "koffeinhaltig") + "║",
      "│" + z(true, " 2", "mit Konservierungsstoff") + z(false, "12", "chininhaltig") + "║",
  };
  for (const char* text : {" 3mit Antioxidationsmittel", " 4mit Geschmacksverstärker", " 5geschwefelt",
                           " 6geschwärzt", " 7gewachst", " 8mit Phosphat", " 9mit Süßungsmittel",
                           "10enthält eine Phenylalaninquelle"}) {
    const std::string cell(text);
    rows.push_back("│" + z(false, cell.substr(0, 2).c_str(), cell.substr(2).c_str()) + Blanks(39) + "║");
  }
  rows.push_back("╘═╡ Code oder Nummer + ENTER: an / aus    ENTER oder ESC: speichern ╞" + Rep("═", 10) + "╝");
  ExpectRows(pc, 4, rows);
}

// The codes typed after the item's number, each ended by Enter, then ESC.
struct SwitchCase {
  const char* name;
  std::vector<const char*> typed;
  ItemMarks stored;
  int beeps;
};

class ItemMarkingSwitches : public ItemMarking, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ItemMarkingSwitches, StoreWhatTheCodesSwitched) {
  const SwitchCase& c = GetParam();
  pc.Type("112").Keys({kEnter});
  for (const char* code : c.typed) pc.Type(code).Keys({kEnter});
  pc.Keys({kEscape, kEscape});
  RunToTheEnd();
  EXPECT_EQ(Marks().items[1], c.stored);
  EXPECT_EQ(pc.BeepCount(), c.beeps);
}

constexpr auto kConfirmed = ItemMarks::State::kConfirmed;

INSTANTIATE_TEST_SUITE_P(
    Codes, ItemMarkingSwitches,
    testing::Values(
        SwitchCase{"LettersInAnyCase", {"a", "C", "g"}, {0, kGlutenEggMilk, false, kConfirmed}, 0},
        SwitchCase{"ASecondTimeOff", {"A", "C", "G", "c", "g"}, {0, kGluten, false, kConfirmed}, 0},
        SwitchCase{"AdditivesByNumber", {"2", "12"}, {kPreservative | (1U << 11), 0, false, kConfirmed}, 0},
        SwitchCase{"KeineClearsTheAllergens", {"A", "C", "2", "0"}, {kPreservative, 0, true, kConfirmed}, 0},
        SwitchCase{"AnAllergenClearsKeine", {"0", "a"}, {0, kGluten, false, kConfirmed}, 0},
        SwitchCase{"AnUnknownCodeBeepsAndChangesNothing", {"A", "Z", "13"}, {0, kGluten, false, kConfirmed}, 2},
        SwitchCase{"NothingLeftOnLeavesNoEntry", {"A", "a"}, {}, 0}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Enter on the empty field stores and saves at once, and the next item's
// number is asked: the marks file holds the item, its number and first line.
TEST_F(ItemMarking, EnterOnAnEmptyFieldStoresTheMarksAndAsksTheNextNumber) {
  pc.Type("112").Keys({kEnter});
  for (const char* code : {"G", "a", "c", "2"}) pc.Type(code).Keys({kEnter});
  std::string fileAfterStoring;
  pc.Keys({kEnter}).Then([&] {
    fileAfterStoring = MarksFile();
    EXPECT_EQ(pc.Text(2, 5, 20), "  Nr:   0           ");
    EXPECT_EQ(NoticeRow(), Blanks(78));
    EXPECT_EQ(pc.Text(3, 8, 1), " ") << "no mark left on the list";
  });
  pc.Keys({kEscape});
  RunToTheEnd();
  EXPECT_EQ(fileAfterStoring, DefaultLists() + "001;112;A.C...G.......;.x..................;Wiener Schnitzel\r\n");
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 1), "A,C,G,2");
}

TEST_F(ItemMarking, TheNumberPromptRefusesANumberNoItemHasAndEndsOnZeroOrEsc) {
  masterdata_tests::FillWithPattern(context);
  const masterdata_tests::ScreenSnapshot before = masterdata_tests::TakeSnapshot(pc);
  pc.Type("113").Keys({kEnter}).Then([&] {
    EXPECT_EQ(pc.BeepCount(), 1);
    EXPECT_EQ(pc.Text(2, 5, 9), "  Nr: 113") << "asked again";
  });
  pc.Type("0").Keys({kEnter});
  RunToTheEnd();
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_TRUE(masterdata_tests::TakeSnapshot(pc) == before) << "the covered rows given back, cell by cell";

  pc.Type("11").Keys({kEscape});  // ESC leaves at once, whatever was typed
  RunToTheEnd();
  EXPECT_FALSE(f.dir.Exists(std::string(store::kMarksFileName)));
}

// The search of the item screen: hit after hit, each with its marks, F2
// takes the hit to its checklist.
TEST_F(ItemMarking, F4SearchesByTextAndF2MarksTheHit) {
  store::ConfirmItemMarks(Marks(), 1, {0, kGluten, false, {}});
  pc.Keys({kF4}).Then([&] { EXPECT_EQ(pc.Text(2, 5, 8), "  Text: "); });
  pc.Type("Schnitzel").Keys({kEnter}).Then([&] {
    EXPECT_EQ(pc.Text(2, 5, 30), "  Nr: 112  Wiener Schnitzel   ");
    EXPECT_EQ(pc.Text(62, 5, 11), Blanks(11)) << "no code field at a hit";
    EXPECT_EQ(pc.Text(3, 8, 3), "■ A");
    EXPECT_EQ(pc.Text(1, 24, 58), "╘═╡ F2: Kennzeichnen    F4: Weitersuchen    F10: Abbruch ╞");
  });
  pc.Keys({kF4}).Then([&] {
    EXPECT_EQ(pc.Text(2, 5, 34), "  Nr: 110  Schnitzel Wiener Art   ");
    EXPECT_EQ(pc.Text(3, 8, 3), "  A");
  });
  pc.Keys({kF2}).Type("c").Keys({kEnter, kEscape, kEscape});
  RunToTheEnd();
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 2), "C");
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 1), "A");
}

TEST_F(ItemMarking, ASearchWithoutAFurtherHitSaysSoAndAsksTheNumberAgain) {
  pc.Keys({kF4}).Type("Salat").Keys({kEnter, kF4}).Then([&] {
    EXPECT_EQ(pc.Text(1, 24, 50), "╘═╡ Kein oder kein weiterer Datensatz gefunden ! ╞");
    EXPECT_EQ(pc.BeepCount(), 1);
  });
  // F10 dismisses the message and is taken for nothing else.
  pc.Keys({kF10}).Then([&] { EXPECT_EQ(pc.Text(2, 5, 9), "  Nr:   0"); });
  pc.Keys({kF4}).Type("20").Keys({kEnter}).Then([&] { EXPECT_EQ(pc.Text(2, 5, 15), "  Nr:  20  Sala"); });
  pc.Keys({kF10, kEscape});
  RunToTheEnd();
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(Marks().items[4].state, ItemMarks::State::kNone);
}

// Marks entered for another item stand preselected, in light red with the
// item they were made for; storing them confirms them for this item.
TEST_F(ItemMarking, AnEntryForAnotherItemIsShownForCheckingAndConfirmedByStoring) {
  Marks().items[2] = {kPreservative, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed};
  Marks().recorded[2] = {109, std::string_view("Schnitzel vom Schwein")};
  pc.Type("110").Keys({kEnter}).Then([&] {
    EXPECT_EQ(NoticeRow(), Pad("  Bitte prüfen ! Erfasst für: 109 Schnitzel vom Schwein", 78));
    EXPECT_EQ(pc.Attr(4, 6), 12);
    EXPECT_EQ(pc.Text(3, 8, 3), "■ A");
    EXPECT_EQ(pc.Text(3, 15, 4), "■  2");
  });
  pc.Type("G").Keys({kEnter}).Then([&] {
    EXPECT_EQ(pc.Text(2, 6, 16), "  Bitte prüfen !") << "until it is stored";
  });
  pc.Keys({kEscape, kEscape});
  RunToTheEnd();
  EXPECT_EQ(Marks().items[2], (ItemMarks{kPreservative, (1U << 0) | (1U << 2), false, kConfirmed}));
  EXPECT_TRUE(Marks().recorded.empty());
  EXPECT_EQ(MarksFile(), DefaultLists() + "002;110;A.C...........;.x..................;Schnitzel Wiener Art\r\n");
}

TEST_F(ItemMarking, ATextLineMayBeMarkedButIsNoDish) {
  pc.Type("500").Keys({kEnter}).Then([&] {
    EXPECT_EQ(NoticeRow(), Pad("  Text- oder Leerzeile: braucht keine Kennzeichen.", 78));
  });
  pc.Type("A").Keys({kEnter, kEnter, kEscape});
  RunToTheEnd();
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 3), "A");
}

// A disk that fills up as the marks are saved: the save failure dialog
// names the marks file, nothing is written, and the marks stay in memory
// for the next save.
TEST_F(ItemMarking, AFullDiskWhileStoringShowsTheDialogAndKeepsTheMarksInMemory) {
  context.data.SaveTables();
  testing_support::FullDataDirectory disk(f.dir.Path());
  const base::ScopedFileOperations scope(disk);
  pc.Type("112").Keys({kEnter}).Type("A").Keys({kEnter}).Then([&] { disk.full = true; });
  std::string dialogRow;
  pc.Keys({kEscape}).Then([&] { dialogRow = pc.Text(3, 10, 76); });
  pc.Keys({kEnter}).Then([&] { EXPECT_EQ(pc.Text(3, 10, 76), dialogRow) << "Enter tries again"; });
  pc.Keys({kEscape}).Then([&] {
    EXPECT_EQ(pc.Text(2, 5, 9), "  Nr:   0") << "given up, the next number is asked";
  });
  pc.Keys({kEscape});
  RunToTheEnd();
  EXPECT_EQ(dialogRow, "║ ! SPEICHER-FEHLER !  tafelino.alg konnte nicht geschrieben werden.       ║");
  EXPECT_FALSE(f.dir.Exists(std::string(store::kMarksFileName)));
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 1), "A");
  disk.full = false;
  context.data.SaveTables();
  EXPECT_EQ(MarksFile(), DefaultLists() + "001;112;A.............;....................;Wiener Schnitzel\r\n");
}

}  // namespace
