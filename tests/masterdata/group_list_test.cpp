// The group list: its frame and names, the name preview of the group field
// and the list laid over the screen for group 0.
#include "masterdata/group_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/cp437.h"
#include "masterdata/masterdata_test_screens.h"
#include "support/program_fixture.h"

namespace {

using masterdata_tests::Blanks;
using masterdata_tests::ExpectedGroupList;
using masterdata_tests::ExpectRows;
using masterdata_tests::FillWithPattern;
using masterdata_tests::Pad;
using masterdata_tests::TakeSnapshot;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;

// Names that show every place of the list: the first and last row of each
// column, an unnamed group between them, a name of the full 34 characters,
// and names outside the list.
const std::map<int, std::string> kNames = {
    {1, "Vorspeisen"}, {16, "Hauptgerichte vom Grill und Spieße"}, {17, "Suppen"}, {18, "Fleisch"}, {33, "Getränke"},
    {34, "Desserts"},
};

// The tables hold CP437 text, so the UTF-8 names are converted before they are stored. Groups that
// the map leaves out keep what they had.
void NameGroups(ProgramFixture& f, const std::map<int, std::string>& names) {
  for (const auto& [group, name] : names) f.context.tables().groups[group] = base::Utf8ToCp437(name);
}

class GroupListTest : public ::testing::Test {
 protected:
  // Groups 35 and 36 get names that must not appear in the list: the expected rows are built from
  // kNames alone, so either name on the screen would fail the comparison.
  void SetUp() override {
    NameGroups(f, kNames);
    f.context.tables().groups[35] = "Eigene Zeilen";
    f.context.tables().groups[36] = "Nicht gelistet";
  }
  ProgramFixture f;
};

TEST_F(GroupListTest, FrameAndNamesOverWhateverWasThere) {
  // Guards the test data: the name has to fill its area to the last column. Characters are
  // counted, since ß takes two bytes in UTF-8 and one column on the screen.
  ASSERT_EQ(masterdata_tests::Utf8Length(kNames.at(16)), 34);
  FillWithPattern(f.context);
  const auto before = TakeSnapshot(f.pc);
  // Set after the pattern and the snapshot, so that 0x0A marks the cells the list itself has
  // written.
  f.context.console().SetTextAttr(0x0A);
  masterdata::DrawGroupListFrame(f.context);
  masterdata::DrawGroupNames(f.context);

  // Group 35 keeps its fixed line although the table holds another name.
  ExpectRows(f.pc, 4, ExpectedGroupList(kNames));
  // Seven sample columns per row, from the left edge to the right one. A cell that the list
  // skipped would still carry the attribute of the pattern.
  for (int row = 4; row <= 23; ++row) {
    for (const int column : {1, 2, 6, 40, 41, 46, 80}) EXPECT_EQ(f.pc.Attr(column, row), 0x0A) << column << "," << row;
  }
  masterdata_tests::ExpectRowsKept(before, TakeSnapshot(f.pc), {1, 2, 3, 24, 25});
  EXPECT_EQ(f.pc.machine.console.WhereX(), 80);
  EXPECT_EQ(f.pc.machine.console.WhereY(), 24);
}

// The names are drawn twice over one frame. "Salat" needs 5 of the 34 columns, so 29 blanks have
// to cover the rest of the longer name, and the cleared group 33 needs all 34. Both stand in row
// 20, as the right column runs 17 groups ahead of the left.
TEST_F(GroupListTest, NamesBlankTheirWholeNameAreaFirst) {
  masterdata::DrawGroupListFrame(f.context);
  masterdata::DrawGroupNames(f.context);
  f.context.tables().groups[16] = "Salat";
  f.context.tables().groups[33].Clear();
  masterdata::DrawGroupNames(f.context);
  EXPECT_EQ(f.pc.Row(20), "│16│ " + Pad("Salat", 34) + "││33│ " + Blanks(34) + "║");
}

// One group number for the preview; name becomes the suffix of the test's name.
struct PreviewCase {
  const char* name;
  std::uint8_t group;
  bool shown;  // otherwise row 17 keeps what it showed
  std::string expectedName;
};

class GroupPreview : public GroupListTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(GroupPreview, WritesTheNameOfGroups1To68UnderTheField) {
  const PreviewCase& c = GetParam();
  f.context.tables().groups[68] = "Letzte Gruppe";
  // A full row of x shows exactly which columns are written: 15 stay on the left and 31 on the
  // right, which leaves columns 16 to 49 for the name. An unnamed group blanks these 34 columns.
  const std::string before(80, 'x');
  console::WriteAt(f.context.console(), 1, 17, before);
  masterdata::ShowGroupChoice(f.context, c.group);
  if (c.shown) {
    EXPECT_EQ(f.pc.Row(17), std::string(15, 'x') + Pad(c.expectedName, 34) + std::string(31, 'x'));
  } else {
    EXPECT_EQ(f.pc.Row(17), before);
  }
  EXPECT_EQ(f.pc.KeysLeft(), 0u);
}

// 68 and 69 lie on either side of the limit. Group 35 shows the table's name here, unlike the list
// with its fixed line.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupPreview,
    ::testing::Values(PreviewCase{"named", 1, true, "Vorspeisen"}, PreviewCase{"unnamed", 2, true, ""},
                      PreviewCase{"fullWidth", 16, true, "Hauptgerichte vom Grill und Spieße"},
                      PreviewCase{"rightColumn", 33, true, "Getränke"},
                      PreviewCase{"textLinesAsTheTableHoldsThem", 35, true, "Eigene Zeilen"},
                      PreviewCase{"unlisted", 36, true, "Nicht gelistet"},
                      PreviewCase{"last", 68, true, "Letzte Gruppe"}, PreviewCase{"above68", 69, false, ""},
                      PreviewCase{"twoDigits", 99, false, ""}, PreviewCase{"largestByte", 255, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupListTest, ZeroShowsTheListUntilAKey) {
  FillWithPattern(f.context);
  const auto before = TakeSnapshot(f.pc);
  // The exception leaves the call before the list is taken away, so its rows can still be read.
  EXPECT_THROW(masterdata::ShowGroupChoice(f.context, 0), ScriptExhausted);
  ExpectRows(f.pc, 4, ExpectedGroupList(kNames));
  masterdata_tests::ExpectRowsKept(before, TakeSnapshot(f.pc), {1, 2, 3, 24, 25});
}

TEST_F(GroupListTest, AfterTheKeyRows4To24ComeBackExactlyAndTheKeyIsItsOwn) {
  FillWithPattern(f.context);
  const auto before = TakeSnapshot(f.pc);
  // Values the call has no reason to set; they show that the closing key stays out of lastKey and
  // that no slot is chosen.
  f.context.lastKey = console::kF3;
  f.context.currentSlot = 7;
  f.pc.Keys({console::kEscape, 'y'});
  masterdata::ShowGroupChoice(f.context, 0);
  EXPECT_TRUE(TakeSnapshot(f.pc) == before);
  EXPECT_EQ(f.pc.KeysLeft(), 1u);  // one key closes the list
  EXPECT_EQ(f.context.lastKey, console::kF3);
  EXPECT_EQ(f.context.currentSlot, 7);
}

}  // namespace
