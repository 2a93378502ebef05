// What the marks' screens and printout say about an item: the list's marks
// column for each state, the counts below it, the texts of a dish's marks
// and their wrapping to the page.
#include "allergens/mark_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_text.h"

namespace {

using store::ItemMarks;
using testing_support::Utf8;

// A is allergen 0, C allergen 2, G allergen 6; additive 2 is in place 1,
// 10 in place 9.
constexpr std::uint16_t kGlutenEggMilk = (1U << 0) | (1U << 2) | (1U << 6);
// Bit n stands for place n of the additive list, not for the number printed: bits 1 and 9 come out
// as 2 and 10. The MarkNames test changes a number in the list and leaves these bits as they are.
constexpr std::uint32_t kPreservativePhenylalanine = (1U << 1) | (1U << 9);

// Slot 1 a dish, slot 2 a text line, slot 3 an empty line, slot 5 a dish of
// a lower number than slot 1's.
store::Tables TablesWithItems() {
  store::Tables tables;
  store::SetDefaults(tables, {4, 1, 2027});
  tables.items[1] = {112, 1, std::string_view("Wiener Schnitzel"), 14.5, 0};
  tables.items[2] = {500, store::kTextLineGroup, std::string_view("Desserts"), 0.0, 0};
  tables.items[3] = {501, 7, std::string_view("Leerzeile"), 0.0, 0};
  tables.items[5] = {20, 2, std::string_view("Salat"), 4.5, 0};
  return tables;
}

struct ColumnCase {
  const char* name;
  int slot;
  ItemMarks marks;
  const char* column;  // UTF-8
};

class MarksColumnTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(MarksColumnTest, SaysWhatTheEntryHolds) {
  const ColumnCase& c = GetParam();
  store::Tables tables = TablesWithItems();
  // The entry is written straight into the table, so each case sets its state itself. A case with
  // {} leaves the default state, which must read "- fehlt -" for a dish and nothing for a text
  // line or an empty line.
  tables.marks.items[c.slot] = c.marks;
  EXPECT_EQ(Utf8(allergens::MarksColumnText(tables, c.slot)), c.column);
}

constexpr auto kConfirmed = ItemMarks::State::kConfirmed;

// Allergen letters come first, then additive numbers: bits 0, 2 and 6 give A,C,G and bits 1 and 9
// give 2,10. The flag for no allergens puts "keine" in place of the letters and lets the additives
// follow. An unconfirmed entry shows no codes even though its mask is set.
INSTANTIATE_TEST_SUITE_P(
    States, MarksColumnTest,
    testing::Values(
        ColumnCase{"Codes", 1, {kPreservativePhenylalanine, kGlutenEggMilk, false, kConfirmed}, "A,C,G,2,10"},
        ColumnCase{"NoAllergens", 1, {0, 0, true, kConfirmed}, "keine"},
        ColumnCase{"NoAllergensWithAdditives", 1, {kPreservativePhenylalanine, 0, true, kConfirmed}, "keine,2,10"},
        ColumnCase{"Unconfirmed", 1, {0, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed}, "nicht bestätigt"},
        ColumnCase{"ADishWithoutMarks", 1, {}, "- fehlt -"}, ColumnCase{"ATextLineWithoutMarks", 2, {}, ""},
        ColumnCase{"AnEmptyLineWithoutMarks", 3, {}, ""},
        ColumnCase{"ATextLineMayHaveMarks", 2, {0, kGlutenEggMilk, false, kConfirmed}, "A,C,G"}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(CountMarks, CountsDishesWithoutMarksAndEntriesToConfirm) {
  store::Tables tables = TablesWithItems();
  tables.items[6] = {21, 2, std::string_view("Brot"), 2.0, 0};
  EXPECT_EQ(allergens::CountMarks(tables), (allergens::MarksCounts{3, 0}));  // slots 1, 5, 6
  tables.marks.items[1] = {0, 0, true, kConfirmed};
  tables.marks.items[5] = {0, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed};
  tables.marks.items[2] = {0, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed};
  // Slot 6 is the one dish left without marks, since an unconfirmed entry no longer counts as
  // missing. The second count takes slots 5 and 2: a text line with unconfirmed marks is counted
  // there, although without marks it was not among the three above.
  EXPECT_EQ(allergens::CountMarks(tables), (allergens::MarksCounts{1, 2}));
}

TEST(SlotsInNumberOrder, ListsTheOccupiedSlotsByNumber) {
  // The numbers 20, 112, 500 and 501 stand in slots 5, 1, 2 and 3. Text lines and empty lines are
  // listed too, while the free slot 4 is left out.
  EXPECT_EQ(store::SlotsInNumberOrder(TablesWithItems()), (std::vector<int>{5, 1, 2, 3}));
}

TEST(MarkNames, AreTheTextsOfTheListsInTheirOrder) {
  store::MarkTable marks;
  store::SetDefaultMarks(marks);
  // The names follow the additive numbers, not the places: place 9 now has number 1 and comes
  // ahead of place 1 with number 2. Emptying place 0 keeps number 1 from standing in the list
  // twice.
  marks.additives[9].number = 1;  // Phenylalanin now number 1, Farbstoff gone
  marks.additives[0] = {};
  const ItemMarks item{kPreservativePhenylalanine, kGlutenEggMilk, false, kConfirmed};
  EXPECT_EQ(allergens::AllergenNames(marks, item), "Gluten, Ei, Milch");
  EXPECT_EQ(Utf8(allergens::AdditiveNames(marks, item)), "enthält eine Phenylalaninquelle, mit Konservierungsstoff");
  EXPECT_EQ(allergens::AllergenNames(marks, {kPreservativePhenylalanine, 0, true, kConfirmed}), "keine Allergene");
  // With neither an allergen bit nor the flag for none, nothing has been stated, and the text must
  // not claim that the dish is free of allergens. Additives have no such flag, so an empty mask
  // gives an empty text.
  EXPECT_EQ(allergens::AllergenNames(marks, {kPreservativePhenylalanine, 0, false, kConfirmed}), "keine Angabe");
  EXPECT_EQ(allergens::AdditiveNames(marks, {0, kGlutenEggMilk, false, kConfirmed}), "");
}

struct WrapCase {
  const char* name;
  const char* text;
  std::size_t width;
  std::vector<std::string> lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAtBlanks) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(allergens::WrapAtBlanks(c.text, c.width), c.lines);
}

// A line may fill the width exactly: "Gluten, Ei" has 10 characters, but the comma after "Ei"
// would be the eleventh, so "Ei," moves down. A word longer than the width starts on a line of its
// own and is cut there, 18 letters at width 8 into 8, 8 and 2. An empty text gives no line at all,
// not one empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    testing::Values(
        WrapCase{"Fits", "Gluten, Ei", 10, {"Gluten, Ei"}},
        WrapCase{"BreaksBeforeTheWordThatPassesTheWidth", "Gluten, Ei, Milch", 10, {"Gluten,", "Ei, Milch"}},
        WrapCase{"BlanksRunTogether", "Ei,   Milch ", 20, {"Ei, Milch"}},
        WrapCase{"ALongWordIsBrokenAtTheWidth", "ab Phenylalaninquelle", 8, {"ab", "Phenylal", "aninquel", "le"}},
        WrapCase{"Empty", "", 10, {}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Shortened, EndsALongerTextWithDots) {
  EXPECT_EQ(allergens::Shortened("A,C,G,2", 7), "A,C,G,2");
  // The dots count towards the width: four characters of the text and three dots make 7. A text of
  // exactly 7 characters stays whole.
  EXPECT_EQ(allergens::Shortened("A,C,G,2,10", 7), "A,C,...");
}

}  // namespace
