// The rules of the marks that the checklist and the code lists' editing
// rest on: what a typed code switches, why a code or number is refused, and
// how many items use an additive.
#include "store/item_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using store::CodeConflict;
using store::ItemMarks;

// A is allergen 0, C allergen 2; additive 2 is in place 1, 12 in place 11.
constexpr std::uint16_t kGluten = 1U << 0;
// A mask holds one bit per place in the list, so A in place 0 and C in place 2 give 1 + 4 = 5. The
// cases below go from 1 to 5 and back as "c" is typed on and "C" off.
constexpr std::uint16_t kGlutenEgg = (1U << 0) | (1U << 2);
constexpr std::uint32_t kPreservative = 1U << 1;
constexpr std::uint32_t kQuinine = 1U << 11;

// The table comes back by value, so a test may change codes or entries without the change reaching
// another test.
store::MarkTable DefaultMarks() {
  store::MarkTable marks;
  store::SetDefaultMarks(marks);
  return marks;
}

// The two ItemMarks hold, in order, the additive mask, the allergen mask, the "none" flag and the
// state. Whole values are compared, so a case also fixes what a switch must leave alone.
struct SwitchCase {
  const char* name;
  ItemMarks before;
  const char* typed;
  bool found;
  ItemMarks after;
};

class SwitchMarkTest : public testing::TestWithParam<SwitchCase> {};

// The switch works on a copy and reports whether the typed text names a mark. An unknown text must
// leave the copy as it was: "Z" typed on an item with A returns false and A stays.
TEST_P(SwitchMarkTest, TurnsTheNamedMarkOnOrOff) {
  const SwitchCase& c = GetParam();
  const store::MarkTable marks = DefaultMarks();
  ItemMarks item = c.before;
  EXPECT_EQ(store::SwitchMark(marks, item, c.typed), c.found);
  EXPECT_EQ(item, c.after);
}

// "None" and the allergens exclude each other, while the additives belong to neither side: "0" on
// additive 2 with A and C leaves additive 2 and the flag, and "a" after that clears the flag and
// sets A. Letters match in either case, blanks around the text are skipped, and "02" is read as
// the number 2.
INSTANTIATE_TEST_SUITE_P(
    Typed, SwitchMarkTest,
    testing::Values(
        SwitchCase{"AllergenOn", {}, "A", true, {0, kGluten, false, {}}},
        SwitchCase{"AllergenInLowerCase", {0, kGluten, false, {}}, "c", true, {0, kGlutenEgg, false, {}}},
        SwitchCase{"AllergenOff", {0, kGlutenEgg, false, {}}, "C", true, {0, kGluten, false, {}}},
        SwitchCase{"AdditiveOn", {}, "2", true, {kPreservative, 0, false, {}}},
        SwitchCase{"AdditiveWithLeadingZero", {}, "02", true, {kPreservative, 0, false, {}}},
        SwitchCase{
            "TwoDigitAdditive", {kPreservative, 0, false, {}}, "12", true, {kPreservative | kQuinine, 0, false, {}}},
        SwitchCase{"AdditiveOff", {kPreservative, kGluten, false, {}}, "2", true, {0, kGluten, false, {}}},
        SwitchCase{
            "NoneClearsTheAllergens", {kPreservative, kGlutenEgg, false, {}}, "0", true, {kPreservative, 0, true, {}}},
        SwitchCase{"NoneOff", {0, 0, true, {}}, "0", true, {}},
        SwitchCase{
            "AnAllergenClearsNone", {kPreservative, 0, true, {}}, "a", true, {kPreservative, kGluten, false, {}}},
        SwitchCase{"AdditiveKeepsNone", {0, 0, true, {}}, "2", true, {kPreservative, 0, true, {}}},
        SwitchCase{"BlanksAround", {}, " A", true, {0, kGluten, false, {}}},
        SwitchCase{"UnknownLetter", {0, kGluten, false, {}}, "Z", false, {0, kGluten, false, {}}},
        SwitchCase{"UnknownNumber", {}, "13", false, {}},
        SwitchCase{"Empty", {0, kGluten, false, {}}, "  ", false, {0, kGluten, false, {}}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// The entry being edited is given by its place in except, so that its own code does not count as
// taken. With -1 no entry is left out, as for a new allergen.
struct ConflictCase {
  const char* name;
  const char* code;
  int except;
  CodeConflict conflict;
};

class AllergenCodeConflictTest : public testing::TestWithParam<ConflictCase> {};

// The yes-or-no answer must agree with the named reason in each case, or an editor could refuse a
// code without a reason to show.
TEST_P(AllergenCodeConflictTest, NamesWhyACodeIsRefused) {
  const ConflictCase& c = GetParam();
  const store::MarkTable marks = DefaultMarks();
  EXPECT_EQ(store::AllergenCodeConflict(marks, c.code, c.except), c.conflict);
  EXPECT_EQ(store::AllergenCodeFits(marks, c.code, c.except), c.conflict == CodeConflict::kNone);
}

// Codes and additive numbers share one input, so "05" is refused as additive 5 and "12" as
// additive 12, while "13" is free because the default list ends at 12. A comma joins the printed
// codes and a semicolon divides the columns of the marks file, so neither may stand in a code.
INSTANTIATE_TEST_SUITE_P(
    Codes, AllergenCodeConflictTest,
    testing::Values(ConflictCase{"OwnCode", "A", 0, CodeConflict::kNone},
                    ConflictCase{"OwnCodeInLowerCase", "a", 0, CodeConflict::kNone},
                    ConflictCase{"AnothersCodeInAnyCase", "c", 0, CodeConflict::kAllergenCode},
                    ConflictCase{"ANewAllergenTakesNoCodeOfTheList", "B", -1, CodeConflict::kAllergenCode},
                    ConflictCase{"TwoCharacters", "Gl", 0, CodeConflict::kNone},
                    ConflictCase{"Empty", "", 0, CodeConflict::kForm},
                    ConflictCase{"ThreeCharacters", "Glu", 0, CodeConflict::kForm},
                    ConflictCase{"Blank", "A ", 0, CodeConflict::kForm},
                    ConflictCase{"Comma", "A,", 0, CodeConflict::kForm},
                    ConflictCase{"Semicolon", ";", 0, CodeConflict::kForm},
                    ConflictCase{"Zero", "0", 0, CodeConflict::kKeptForNone},
                    ConflictCase{"AnAdditivesNumber", "12", 0, CodeConflict::kAdditiveNumber},
                    ConflictCase{"AnAdditivesNumberWithLeadingZero", "05", 0, CodeConflict::kAdditiveNumber},
                    ConflictCase{"ANumberNoAdditiveHas", "13", 0, CodeConflict::kNone}),
    [](const testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

TEST(AdditiveNumberConflict, NamesWhyANumberIsRefused) {
  store::MarkTable marks = DefaultMarks();
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 13, -1), CodeConflict::kNone);
  // The last argument is a place, not a number: additive 2 sits in place 1, so the same number is
  // its own there and another's in place 2.
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 2, 1), CodeConflict::kNone);  // its own
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 2, 2), CodeConflict::kAdditiveNumber);
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 0, -1), CodeConflict::kForm);
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 100, -1), CodeConflict::kForm);
  // An allergen's code may be made of digits. "07" is compared by its value, so it blocks the
  // number 7 even for the additive in place 6 that already has it.
  marks.allergens[3].code = std::string_view("40");
  marks.allergens[4].code = std::string_view("07");
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 40, -1), CodeConflict::kAllergenCode);
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 7, 6), CodeConflict::kAllergenCode);
  EXPECT_NE(store::AdditiveNumberConflict(marks, 7, 6), store::CodeConflict::kNone);
}

TEST(ItemsUsingAdditive, CountsEveryEntryThatNamesIt) {
  store::MarkTable marks = DefaultMarks();
  store::ConfirmItemMarks(marks, 3, {kPreservative, kGluten, false, {}});
  store::ConfirmItemMarks(marks, 9, {kPreservative | kQuinine, 0, false, {}});
  // Set directly, since confirming would change the state. An unconfirmed entry still names the
  // additive and is written back to the file, so it counts: slots 3, 9 and 20 make three.
  marks.items[20] = {kPreservative, 0, false, ItemMarks::State::kUnconfirmed};
  EXPECT_EQ(store::ItemsUsingAdditive(marks, 1), 3);
  EXPECT_EQ(store::ItemsUsingAdditive(marks, 11), 1);
  EXPECT_EQ(store::ItemsUsingAdditive(marks, 0), 0);
}

}  // namespace
