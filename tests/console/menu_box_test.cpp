// Boxes on the main menu's screen: their rows as built, and as written over
// the main menu's frame (columns 1..57, rows 4..18).
#include "console/menu_box.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "console/screen_cells.h"
#include "support/screen_text.h"
#include "support/scripted_machine.h"

namespace {

using testing_support::Rep;
using testing_support::Utf8Length;

using base::Cp437ToUtf8;
using console::MenuBox;
using console_tests::PrintTo;
using base::operator""_cp;
using testing_support::ScriptedMachine;

// ---- the top row over the main menu's right edge --------------------------

struct TopCase {
  const char* name;
  MenuBox box;
  std::string top;
};

// The junction appears where the menu's right edge, column 57, falls strictly between the box's
// own edges: left column 54 and width 6 span 54..59, so column 57 is index 3 of the row. Row 4 has
// no menu edge above it and row 19 lies below the frame, so both keep a plain line.
const TopCase kTopCases[] = {
    {"CrossingBelowTheMenuTopRow", {.leftColumn = 54, .topRow = 11, .width = 6}, "┌──╨─╖"},
    {"CrossingOnTheMenuBottomRow", {.leftColumn = 54, .topRow = 18, .width = 6}, "┌──╨─╖"},
    {"OneColumnEitherSide", {.leftColumn = 56, .topRow = 5, .width = 3}, "┌╨╖"},
    {"OnTheMenuTopRow", {.leftColumn = 54, .topRow = 4, .width = 6}, "┌────╖"},
    {"BelowTheMenu", {.leftColumn = 54, .topRow = 19, .width = 6}, "┌────╖"},
    {"RightEdgeOnTheMenuEdge", {.leftColumn = 52, .topRow = 11, .width = 6}, "┌────╖"},
    {"LeftEdgeOnTheMenuEdge", {.leftColumn = 57, .topRow = 11, .width = 6}, "┌────╖"},
    {"TheMainMenuBoxItself", console::kMainMenuBox, "┌" + Rep("─", 55) + "╖"},
};

class MenuBoxTopTest : public testing::TestWithParam<TopCase> {};

TEST_P(MenuBoxTopTest, CarriesTheUpJunctionOnlyWhereItCrossesTheMenuEdge) {
  EXPECT_EQ(Cp437ToUtf8(GetParam().box.Top()), GetParam().top);
}

// The case name becomes the last part of the test's name, so it must be unique within the suite
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, MenuBoxTopTest, testing::ValuesIn(kTopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the rows as built ----------------------------------------------------

// Columns 1..8 with inner lines at columns 3 and 6; and the same at column
// 11, so that positions within the row and screen columns differ.
constexpr std::array<int, 2> kLinesAtOne = {3, 6};
constexpr MenuBox kLined{.leftColumn = 1, .topRow = 20, .width = 8, .innerLines = kLinesAtOne};
constexpr std::array<int, 2> kLinesAtEleven = {13, 16};
// Inner lines are given as screen columns, so the left column has to be taken off to find the
// place in the row: 13 - 11 gives index 2, just as 3 - 1 does for the box at column 1.
constexpr MenuBox kLinedAtEleven{.leftColumn = 11, .topRow = 20, .width = 8, .innerLines = kLinesAtEleven};
constexpr MenuBox kSingleRight{.leftColumn = 1, .topRow = 20, .width = 8, .singleRightSide = true};
constexpr MenuBox kPlain{.leftColumn = 10, .topRow = 20, .width = 8};

struct RowCase {
  const char* name;
  std::string row;
  std::string expected;
};

// These rows are built during static initialization, so a builder that throws here ends the
// program before a test runs; calls meant to throw belong in a test body. Text goes over the inner
// lines: "abcd" from column 2 covers the line at 3, while the one at 6 stays. An odd blank goes to
// the right: "abc" in six columns leaves one before and two after.
const RowCase kRowCases[] = {
    {"TopWithoutLines", kLined.Top(), "┌──────╖"},
    {"TopWithJunctions", kLined.Top("┬"_cp[0]), "┌─┬──┬─╖"},
    {"SeparatorWithoutLines", kLined.Separator(), "├──────╢"},
    {"SeparatorWithCrossings", kLined.Separator("┼"_cp[0]), "├─┼──┼─╢"},
    {"BottomWithoutLines", kLined.Bottom(), "╘══════╝"},
    {"BottomWithJunctions", kLined.Bottom("╧"_cp[0]), "╘═╧══╧═╝"},
    {"EmptyWithoutLines", kLined.Empty(), "│      ║"},
    {"EmptyWithLines", kLined.Empty("│"_cp[0]), "│ │  │ ║"},
    {"LinesOfABoxRightOfColumnOne", kLinedAtEleven.Separator("┴"_cp[0]), "├─┴──┴─╢"},
    {"TextBetweenTheLines", kLined.Text(4, "xy", "│"_cp[0]), "│ │xy│ ║"},
    {"TextOverALine", kLined.Text(2, "abcd", "│"_cp[0]), "│abcd│ ║"},
    {"TextAfterTheLeftEdge", kPlain.Text(11, "ab"), "│ab    ║"},
    {"TextUpToTheRightEdge", kPlain.Text(15, "ab"), "│    ab║"},
    {"TextOnTheTopRow", kPlain.WithText(kPlain.Top(), 12, "T"), "┌─T────╖"},
    {"CentredEven", kPlain.Centred("ab"), "│  ab  ║"},
    {"CentredOddBlankOnTheRight", kPlain.Centred("abc"), "│ abc  ║"},
    {"CentredFull", kPlain.Centred("abcdef"), "│abcdef║"},
    {"SingleRightSideTop", kSingleRight.Top(), "┌──────┐"},
    {"SingleRightSideSeparator", kSingleRight.Separator(), "├──────┤"},
    {"SingleRightSideEmpty", kSingleRight.Empty(), "│      │"},
    {"SingleRightSideBottom", kSingleRight.Bottom(), "╘══════╛"},
};

class MenuBoxRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(MenuBoxRowTest, IsBuiltFromEdgeToEdge) { EXPECT_EQ(Cp437ToUtf8(GetParam().row), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Rows, MenuBoxRowTest, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In this box, columns 10..17, a text fits if it starts at 11 or later and its column plus its
// length is at most 17. "ab" at 16 gives 18 and would cover the right edge; the empty text at 17
// covers nothing and passes.
TEST(MenuBox, ATextMustStandBetweenTheEdges) {
  EXPECT_THROW(kPlain.Text(10, "a"), std::out_of_range);       // on the left edge
  EXPECT_THROW(kPlain.Text(16, "ab"), std::out_of_range);      // onto the right edge
  EXPECT_THROW(kPlain.Centred("abcdefg"), std::out_of_range);  // wider than the inside
  EXPECT_NO_THROW(kPlain.Text(17, ""));
}

// ---- the rows as written --------------------------------------------------

enum class Kind { kEmpty, kSeparator };

struct WriteCase {
  const char* name;
  MenuBox box;
  Kind kind;
  int row;
  int column;  // where the written row begins
  std::string written;
};

// On row 18 the left edge of an empty row turns into ╡ at columns 26, 30 and 57, and a blank
// before it into ═, so that the menu's bottom line runs into the box. Columns 1 and 58 keep │, a
// separator keeps ├ and its blank, and the blank after stays blank.
const WriteCase kWriteCases[] = {
    {"BlankBeforeFromItsColumn",
     {.leftColumn = 26, .topRow = 11, .width = 5, .blankBefore = true},
     Kind::kEmpty,
     12,
     25,
     " │   ║"},
    {"BlankAfter", {.leftColumn = 6, .topRow = 9, .width = 5, .blankAfter = true}, Kind::kEmpty, 12, 6, "│   ║ "},
    {"MenuBottomRowJoinsTheBlankAndTheEdge",
     {.leftColumn = 26, .topRow = 11, .width = 5, .blankBefore = true},
     Kind::kEmpty,
     18,
     25,
     "═╡   ║"},
    {"MenuBottomRowWithoutBlank", {.leftColumn = 30, .topRow = 15, .width = 5}, Kind::kEmpty, 18, 30, "╡   ║"},
    {"MenuBottomRowBlankAfterStaysBlank",
     {.leftColumn = 26, .topRow = 11, .width = 5, .blankBefore = true, .blankAfter = true},
     Kind::kEmpty,
     18,
     25,
     "═╡   ║ "},
    {"MenuBottomRowSeparatorKeepsItsEdge",
     {.leftColumn = 6, .topRow = 9, .width = 5, .blankBefore = true},
     Kind::kSeparator,
     18,
     5,
     " ├───╢"},
    {"LeftEdgeOnTheMenuRightEdgeJoins", {.leftColumn = 57, .topRow = 11, .width = 5}, Kind::kEmpty, 18, 57, "╡   ║"},
    {"LeftEdgeRightOfTheMenuDoesNotJoin", {.leftColumn = 58, .topRow = 11, .width = 5}, Kind::kEmpty, 18, 58, "│   ║"},
    {"LeftEdgeOnTheMenuLeftEdgeDoesNotJoin", {.leftColumn = 1, .topRow = 4, .width = 5}, Kind::kEmpty, 18, 1, "│   ║"},
    {"AboveTheMenuBottomRowNoJoin",
     {.leftColumn = 26, .topRow = 11, .width = 5, .blankBefore = true},
     Kind::kEmpty,
     17,
     25,
     " │   ║"},
    {"BelowTheMenuBottomRowNoJoin",
     {.leftColumn = 26, .topRow = 11, .width = 5, .blankBefore = true},
     Kind::kEmpty,
     19,
     25,
     " │   ║"},
};

class MenuBoxWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(MenuBoxWriteTest, WritesTheRowAtItsScreenRow) {
  const WriteCase& c = GetParam();
  ScriptedMachine pc;
  // The x filling shows whether Write touches a cell outside its run. No menu frame is on the
  // screen, so the joined edges must come from the box's position and the row, not from cells read
  // back.
  console::WriteAt(pc.machine.console, 1, c.row, std::string(80, 'x'));
  const std::string row = c.kind == Kind::kEmpty ? c.box.Empty() : c.box.Separator();
  c.box.Write(pc.machine.console, c.row, row);
  // Counts characters, not bytes: a box character takes three bytes in UTF-8 but one cell on the
  // screen.
  const int length = Utf8Length(c.written);
  EXPECT_EQ(pc.Text(c.column, c.row, length), c.written);
  // A run that starts in column 1 has no cell to its left.
  if (c.column > 1) {
    EXPECT_EQ(pc.Text(c.column - 1, c.row, 1), "x");
  }
  EXPECT_EQ(pc.Text(c.column + length, c.row, 1), "x");
  // The cursor rests right after the last cell written: six cells from column 25 leave it at 31.
  EXPECT_EQ(pc.machine.console.WhereX(), c.column + length);
  EXPECT_EQ(pc.machine.console.WhereY(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuBoxWriteTest, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The box takes rows 15..19, so a single drawing passes the menu's bottom row: the fourth row, on
// 18, gets the joined edge, while the bottom on 19 keeps its blank. With that blank each row fills
// seven cells from column 53, which leaves the cursor at 60.
TEST(MenuBox, DrawWritesTheRowsFromTheTopRowDownOverTheMenuFrame) {
  constexpr MenuBox kBox{.leftColumn = 54, .topRow = 15, .width = 6, .blankBefore = true};
  ScriptedMachine pc;
  kBox.Draw(pc.machine.console, {kBox.Top(), kBox.Text(55, "ab"), kBox.Separator(), kBox.Empty(), kBox.Bottom()});
  const std::vector<std::string> expected = {" ┌──╨─╖", " │ab  ║", " ├────╢", "═╡    ║", " ╘════╝"};
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
    EXPECT_EQ(pc.Text(53, kBox.topRow + i, 7), expected[static_cast<std::size_t>(i)]) << "row " << kBox.topRow + i;
  }
  EXPECT_EQ(pc.Text(53, kBox.topRow - 1, 7), "       ");
  EXPECT_EQ(pc.Text(53, kBox.topRow + 5, 7), "       ");
  EXPECT_EQ(pc.machine.console.WhereX(), 60);
  EXPECT_EQ(pc.machine.console.WhereY(), 19);
}

}  // namespace
