// The allergens' and additives' lists on the scripted machine: a code or
// number that does not fit is refused with its reason and asked again, an
// empty text is refused, an additive in use is not deleted, the list takes
// no 21st additive, and each change is saved with the items' marks kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allergens/additive_list.h"
#include "allergens/allergen_list.h"
#include "allergens/marks_fixture.h"
#include "masterdata/masterdata_test_screens.h"

namespace {

using allergens_tests::DefaultLists;
using allergens_tests::kPreservative;
using console::kEnter;
using console::kEscape;
using masterdata_tests::ExpectRows;
using testing_support::Pad;
using testing_support::Rep;
using testing_support::ScriptExhausted;

// Krebstiere (B) is allergen 1.
constexpr std::uint16_t kCrustaceans = 1U << 1;

// Both helpers read columns 2 to 79, the 78 characters inside the frame. The tests pad the
// expected text to that width, so leftovers of an earlier message or prompt make them fail.
class CodeLists : public allergens_tests::MarksFixture, public testing::Test {
 protected:
  std::string MessageRow() const { return pc.Text(2, 22, 78); }
  std::string PromptRow() const { return pc.Text(2, 23, 78); }
};

TEST_F(CodeLists, TheAllergenListShowsNumberCodeAndText) {
  // No key is scripted: the list is drawn, asks for its first key and the script runs out there,
  // which leaves the finished screen to be read.
  EXPECT_THROW(allergens::RunAllergenList(context), ScriptExhausted);
  ExpectRows(pc, 4,
             {"┌─ Allergene " + Rep("─", 66) + "╖", Pad("│ Nr.  Code  Text", 79) + "║", "├" + Rep("─", 78) + "╢",
              Pad("│  1   A     Gluten", 79) + "║", Pad("│  2   B     Krebstiere", 79) + "║"});
  // The entries start at row 7, so number 14 stands in row 20. The 20 characters read cut
  // "Weichtiere" short.
  EXPECT_EQ(pc.Text(2, 20, 20), " 14   R     Weichtie");
  EXPECT_EQ(PromptRow(), Pad("  Welches Allergen wollen Sie ändern (1-14):  0", 64) + "ENTER = Ende  ");
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The reason is given without the two blanks that start the message row.
struct RefusalCase {
  const char* name;
  const char* typed;  // over the old code "B"
  const char* reason;
};

class AllergenCodeRefusal : public CodeLists, public testing::WithParamInterface<RefusalCase> {};

// The script ends right after the refused code, so the run stops at the repeated prompt and the
// message is still on the screen.
TEST_P(AllergenCodeRefusal, SaysWhyAndAsksAgain) {
  const RefusalCase& c = GetParam();
  pc.Type("2").Keys({kEnter}).Type(c.typed).Keys({kEnter});
  EXPECT_THROW(allergens::RunAllergenList(context), ScriptExhausted);
  EXPECT_EQ(MessageRow(), Pad(std::string("  ") + c.reason, 78));
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(PromptRow(), Pad("  Code (1 oder 2 Zeichen): B", 59) + "ESC = unverändert  ") << "asked again, the old code";
  // The list counts from 1 on the screen and from 0 in memory: number 2 is allergens[1].
  EXPECT_EQ(Marks().allergens[1].code.View(), "B");
}

// "c" clashes with C, so case does not count. "B," and " B" have a permitted length, which leaves
// the comma and the blank as the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Codes, AllergenCodeRefusal,
    testing::Values(RefusalCase{"AnothersCodeInAnyCase", "c", "Den Code hat schon C Ei."},
                    RefusalCase{"Zero", "0", "Die 0 steht bei den Speisen für \"keine Allergene\"."},
                    RefusalCase{"AnAdditivesNumber", "12", "Der Code ist die Nummer eines Zusatzstoffs."},
                    RefusalCase{"AComma", "B,", "Ein Code hat 1 oder 2 Zeichen, ohne Leerzeichen, Komma und Semikolon."},
                    RefusalCase{"ABlank", " B", "Ein Code hat 1 oder 2 Zeichen, ohne Leerzeichen, Komma und Semikolon."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A new code and text: saved, and the items marked with the allergen name
// it by its new code.
TEST_F(CodeLists, AnAllergenTakesANewCodeAndTextAndKeepsItsItems) {
  store::ConfirmItemMarks(Marks(), 1, {0, kCrustaceans, false, {}});
  // ESC at the text empties the field instead of leaving it, so the Enter after it submits an
  // empty text.
  pc.Type("2").Keys({kEnter}).Type("Kr").Keys({kEnter, kEscape, kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Der Text darf nicht leer sein.", 78));
    EXPECT_EQ(PromptRow(), Pad("  Text: Krebstiere", 78)) << "asked again with the old text";
  });
  // The two blanks typed after the word are not stored, as the file compared below shows.
  pc.Keys({kEscape}).Type("Krebse  ").Keys({kEnter}).Then([&] {
    EXPECT_EQ(pc.Text(2, 8, 20), "  2   Kr    Krebse  ");
    EXPECT_EQ(MessageRow(), Pad("", 78));
  });
  pc.Keys({kEscape});
  allergens::RunAllergenList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 1), "Kr");
  std::string lists = DefaultLists();
  // "B Krebstiere" is 12 characters long, so the whole entry is exchanged and its line end stays.
  lists.replace(lists.find("B Krebstiere"), 12, "Kr Krebse");
  // An item's marks go by the allergen's place in the list, not by its code. The second of the 14
  // places stays marked and now shows K, the first character of "Kr".
  EXPECT_EQ(MarksFile(), lists + "001;112;.K............;....................;Wiener Schnitzel\r\n");
  EXPECT_EQ(context.lastKey, 0);
}

// ESC at the code or number gives the change up: the entry and the disk
// stay as they were, and the next entry is asked.
TEST_F(CodeLists, EscAtTheCodeOrNumberLeavesTheEntryAsItWas) {
  // ESC comes before Enter, so the typed "X" is dropped and the text is not asked either.
  pc.Type("2").Keys({kEnter}).Type("X").Keys({kEscape}).Then([&] {
    EXPECT_EQ(pc.Text(2, 23, 44), "  Welches Allergen wollen Sie ändern (1-14):");
  });
  pc.Keys({kEscape});
  allergens::RunAllergenList(context);
  // 5 belongs to another additive, but ESC drops it before it is checked.
  pc.Type("2").Keys({kEnter}).Type("5").Keys({kEscape, kEscape});
  allergens::RunAdditiveList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Marks().allergens[1], (store::Allergen{std::string_view("B"), std::string_view("Krebstiere")}));
  // FindAdditive gives the place in the list, counted from 0: additive 2 is at place 1.
  EXPECT_EQ(store::FindAdditive(Marks(), 2), 1);
  // Giving up a change must not save, so no marks file has come into being.
  EXPECT_FALSE(f.dir.Exists(std::string(store::kMarksFileName)));
}

TEST_F(CodeLists, TheAdditiveListShowsTwoColumnsAndTheFreePlaces) {
  EXPECT_THROW(allergens::RunAdditiveList(context), ScriptExhausted);
  const std::string heading = Pad(" Nr.  Text", 39);
  // Each column is 39 wide and holds ten additives, so 11 stands beside 1 in row 7 and 10 ends the
  // left column in row 16.
  ExpectRows(pc, 4,
             {"┌─ Zusatzstoffe " + Rep("─", 63) + "╖", "│" + heading + heading + "║", "├" + Rep("─", 78) + "╢",
              "│" + Pad("  1  mit Farbstoff", 39) + Pad(" 11  koffeinhaltig", 39) + "║",
              "│" + Pad("  2  mit Konservierungsstoff", 39) + Pad(" 12  chininhaltig", 39) + "║"});
  EXPECT_EQ(pc.Text(2, 16, 36), " 10  enthält eine Phenylalaninquelle");
  EXPECT_EQ(pc.Text(2, 20, 26), " 12 von 20 Plätzen belegt ");
}

TEST_F(CodeLists, AnAdditiveInUseIsNotDeletedAndAnUnusedOneIs) {
  store::ConfirmItemMarks(Marks(), 1, {kPreservative, 0, false, {}});
  // An entry still to be checked counts as use too: with the confirmed item 1 it makes the 2 items
  // of the message.
  Marks().items[2] = {kPreservative, 0, false, store::ItemMarks::State::kUnconfirmed};
  Marks().recorded[2] = {109, std::string_view("Schnitzel vom Schwein")};
  // The first Enter takes entry 2, the second keeps its number, which leads to the text.
  pc.Type("2").Keys({kEnter, kEnter}).Then([&] {
    EXPECT_EQ(PromptRow(), Pad("  Text: mit Konservierungsstoff", 62) + "leer = löschen  ");
  });
  pc.Keys({kEscape, kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Zusatzstoff 2 ist bei 2 Speisen eingetragen und wird nicht gelöscht.", 78));
    EXPECT_EQ(pc.BeepCount(), 1);
  });
  // The same keys as for additive 2, but no item has 12, so the emptied text deletes it.
  pc.Type("12").Keys({kEnter, kEnter, kEscape, kEnter}).Then([&] {
    EXPECT_EQ(pc.Text(2, 8, 39), Pad("  2  mit Konservierungsstoff", 39));
    EXPECT_EQ(pc.Text(41, 8, 39), Pad("", 39)) << "12 is gone from the list";
  });
  pc.Keys({kEscape});
  allergens::RunAdditiveList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(store::FindAdditive(Marks(), 2), 1);
  EXPECT_EQ(store::FindAdditive(Marks(), 12), std::nullopt);
  const std::string file = MarksFile();
  EXPECT_EQ(file.find("12 chininhaltig"), std::string::npos);
  // The line break before the 2 keeps the search from matching the end of a longer number such as
  // 12.
  EXPECT_NE(file.find("\r\n2 mit Konservierungsstoff\r\n"), std::string::npos);
}

// A number another additive has or an allergen's code reads as is refused;
// a new number keeps the additive's items.
TEST_F(CodeLists, AnAdditivesNumberIsRefusedWhereTakenAndKeepsItsItemsWhenChanged) {
  store::ConfirmItemMarks(Marks(), 1, {kPreservative, 0, false, {}});
  // Set directly to give an allergen a code that is also a possible additive number. An item's
  // checklist takes codes and numbers in one field, so the two must not coincide.
  Marks().allergens[3].code = std::string_view("40");
  pc.Type("2").Keys({kEnter}).Type("11").Keys({kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Die Nummer hat schon ein anderer Zusatzstoff.", 78));
  });
  pc.Type("40").Keys({kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Die Nummer ist der Code eines Allergens.", 78));
  });
  // The first Enter takes the new number, the second keeps the text.
  pc.Type("20").Keys({kEnter, kEnter});
  pc.Type("40").Keys({kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Die Nummer ist der Code eines Allergens.", 78)) << "nor is it added";
  });
  pc.Keys({kEscape});
  allergens::RunAdditiveList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.BeepCount(), 3);
  EXPECT_EQ(store::ConfirmedMarkCodes(Marks(), 1), "20");
  // The list is kept in order of the numbers, so the additive moves from the 2nd place to the 12th
  // when 2 becomes 20. The item's mark has to move with it: the x now stands after eleven dots.
  EXPECT_NE(MarksFile().find("\r\n20 mit Konservierungsstoff\r\nSpeisen\r\n001;112;..............;...........x........;Wiener Schnitzel\r\n"),
            std::string::npos);
}

TEST_F(CodeLists, NewAdditivesAreAddedUpToTwenty) {
  // The default list has 12 additives, so 13 to 20 fill the remaining eight places.
  for (int number = 13; number <= 20; ++number) {
    pc.Type(std::to_string(number)).Keys({kEnter}).Type("Zusatz " + std::to_string(number)).Keys({kEnter});
  }
  // The full list is reported as soon as the number is entered, before a text is asked.
  pc.Type("21").Keys({kEnter}).Then([&] {
    EXPECT_EQ(MessageRow(), Pad("  Die Liste ist voll: 20 Zusatzstoffe.", 78));
    EXPECT_EQ(pc.Text(41, 16, 16), " 20  Zusatz 20  ");
    EXPECT_EQ(pc.Text(2, 20, 26), " 20 von 20 Plätzen belegt ");
  });
  pc.Keys({kEscape});
  allergens::RunAdditiveList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(store::FindAdditive(Marks(), 21), std::nullopt);
  EXPECT_NE(MarksFile().find("\r\n19 Zusatz 19\r\n20 Zusatz 20\r\nSpeisen\r\n"), std::string::npos);
}

// A new number with an empty text adds nothing.
TEST_F(CodeLists, ANewAdditiveWithoutTextIsNotAdded) {
  // A new number leads straight to its text, so the second Enter submits an empty one and ESC then
  // leaves the list.
  pc.Type("13").Keys({kEnter, kEnter, kEscape});
  allergens::RunAdditiveList(context);
  EXPECT_EQ(store::FindAdditive(Marks(), 13), std::nullopt);
  EXPECT_FALSE(f.dir.Exists(std::string(store::kMarksFileName)));
}

}  // namespace
