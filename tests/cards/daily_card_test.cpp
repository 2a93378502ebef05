// The daily card screen: its frame and card row, the entry keys on card 0,
// clearing, the print date, printing, leaving with record 0 written, and a
// signal while the card is open.
#include "cards/daily_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "cards/card_editor.h"
#include "cards/card_test_support.h"
#include "console/console_test_support.h"
#include "support/scripted_machine.h"

namespace {

using cards_tests::Blanks;
using cards_tests::CardFixture;
using cards_tests::ExpectedFrame;
using cards_tests::ExpectRows;
using cards_tests::kDailyCardKeyRow;
using cards_tests::kNoRoomRow;
using cards_tests::Lines;
using cards_tests::Pad;
using cards_tests::RecordOnDisk;
using console::kEnter;
using console::kEscape;
using console_tests::RunsOutOfKeys;
using testing_support::ScriptExhausted;

// The same number is used as the index into tables.cards and as the record number in the card
// content file.
constexpr int kDaily = 0;

// The fixed text is 52 characters long and the card row starts in column 2, so the date begins in
// column 54. ExpectedFrame pads the rest of the row to 78 columns.
std::string DailyCardRow(const std::string& date) {
  return " " + std::string(22, ' ') + "T A G E S - K A R T E   vom  " + date;
}

// Row 10 of the main menu.
const std::string kMainMenuF4Row = Pad(Pad("│  < F4 >   Tageskarte", 56) + "║", 80);

// GoogleTest builds a new object for each test, so entries, counts and scripted keys never carry
// over from one test to the next.
class DailyCardTest : public ::testing::Test, public CardFixture {
 protected:
  // Record 0 on disk with entries of the given slots.
  void PutRecord(const std::vector<int>& slots) {
    // The buffer is filled, written at the position of record 0 and then emptied, so entries that
    // show up later must have come back from disk. Neither linesUsed nor usageCount is touched
    // here; a test that depends on them sets them to match its slots.
    PutEntries(slots);
    context.data.SeekCardContent(kDaily);
    context.data.WriteCardContent();
    tables.cardContentBuffer = {};
  }

  bool RunsOutOfKeys() {
    // True means the screen was still open and waiting for a key, so its rows can be checked as
    // they stand. The call needs the namespace because this member hides the function of the same
    // name.
    return console_tests::RunsOutOfKeys([&] { cards::RunDailyCard(context); });
  }

  store::CardHeader& Daily() { return tables.cards[kDaily]; }
};

TEST_F(DailyCardTest, FirstRunShowsAnEmptyTageskarteOf34Lines) {
  EXPECT_EQ(Daily().title.View(), "Tageskarte");
  EXPECT_EQ(Daily().lineCapacity, 34);
  EXPECT_TRUE(RunsOutOfKeys());
  ExpectRows(pc, 4, ExpectedFrame(1, DailyCardRow("22.12.2026"), kDailyCardKeyRow));
}

TEST_F(DailyCardTest, TheCardRowShowsThePrintDateWithoutLeadingZeros) {
  tables.dailyCardPrintDate = {5, 3, 1993};
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(pc.Row(5), "│" + Pad(DailyCardRow("5.3.1993"), 78) + "║");
}

// Each one-line item takes its print line plus one more, so 17 entries use 17 * 2 = 34 lines and
// fill the card. The script ends right after the eighteenth 'e', which leaves the message standing
// on row 23.
TEST_F(DailyCardTest, SeventeenOneLineEntriesFillItAndTheNextEGivesTheMessage) {
  for (int i = 0; i < 17; ++i) {
    pc.Keys({'e'});
    InsertAnswers(1, "Pils");
  }
  pc.Keys({'e'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(pc.Row(23), kNoRoomRow);
  EXPECT_EQ(Daily().linesUsed, 34);
  EXPECT_EQ(tables.cardContentBuffer.entryCount, 17);
  EXPECT_EQ(tables.items[kOneLine].usageCount, 17);
  EXPECT_EQ(pc.BeepCount(), 1);
}

TEST_F(DailyCardTest, EntriesArePlacedAndRemovedOnCard0) {
  PutRecord({kTwoLines});
  Daily().linesUsed = 3;
  tables.items[kTwoLines].usageCount = 1;
  pc.Keys({'e'});
  InsertAnswers(2, "Menü");
  pc.Keys({'l', '1', kEnter});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(Slots(), Lines({kThreeLines}));
  EXPECT_EQ(Daily().linesUsed, 4);
  EXPECT_EQ(tables.items[kTwoLines].usageCount, 0);
  EXPECT_EQ(pc.Row(7), Pad("│ 1│    9   20   Menü", 79) + "║");
}

// The card is full, so 'e' brings up the message and 'g' is used up by dismissing it. If 'g' were
// also carried out, the card would come out empty.
TEST_F(DailyCardTest, TheKeyThatDismissesTheMessageActsOnNothing) {
  PutRecord({kOneLine, kOneLine});
  Daily().linesUsed = 34;
  pc.Keys({'e', 'g'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(Slots(), Lines({kOneLine, kOneLine}));
  EXPECT_EQ(Daily().linesUsed, 34);
  EXPECT_EQ(pc.Row(23), kDailyCardKeyRow);
}

// The entries use 2 + 3 + 2 = 7 lines. "Pils" is listed twice, so its count drops from 3 to 1, and
// the item that is not on the card keeps its 4.
TEST_F(DailyCardTest, GLowersEachListedItemsCountOncePerEntryAndFreesEveryLine) {
  PutRecord({kOneLine, kTwoLines, kOneLine});
  Daily().linesUsed = 7;
  tables.items[kOneLine].usageCount = 3;  // once more on a menu card
  tables.items[kTwoLines].usageCount = 1;
  tables.items[kThreeLines].usageCount = 4;
  pc.Keys({'g'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(tables.items[kOneLine].usageCount, 1);
  EXPECT_EQ(tables.items[kTwoLines].usageCount, 0);
  EXPECT_EQ(tables.items[kThreeLines].usageCount, 4);
  EXPECT_EQ(Daily().linesUsed, 0);
  EXPECT_EQ(tables.cardContentBuffer, store::CardContent{});
  EXPECT_EQ(pc.Row(7), "│ 1│" + Blanks(75) + "║");
  EXPECT_EQ(pc.BeepCount(), 0);
}

// Slot 1200 stands among 29 entries of the same item, and the entry count claims 200 lines where
// the record has 30. The item's count of 5 must stop at 0 although it is listed more often than
// that.
TEST_F(DailyCardTest, ClearingADamagedRecordStaysInItsThirtyLines) {
  PutEntries(std::vector<int>(30, kOneLine));
  tables.cardContentBuffer.itemSlot[2] = 1200;
  tables.cardContentBuffer.entryCount = 200;
  tables.items[kOneLine].usageCount = 5;
  cards::ClearCardEntries(context);
  EXPECT_EQ(tables.items[kOneLine].usageCount, 0);
  EXPECT_EQ(tables.cardContentBuffer, store::CardContent{});
}

// The prompt ends in column 46, one blank follows, and the input starts in column 48.
TEST_F(DailyCardTest, DAsksThePrintDateOnRow23) {
  pc.Keys({'d'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(pc.Row(23), "│ " + Pad(" Tagesdatum für den Ausdruck der Tageskarte:", 77) + "║");
  EXPECT_EQ(pc.machine.console.WhereX(), 48);
  EXPECT_EQ(pc.machine.console.WhereY(), 23);
}

// The old print date differs from the system date, so the result shows that each Enter accepted a
// part of the system date and not of the old value.
TEST_F(DailyCardTest, DWithThreeEntersTakesTheSystemDate) {
  tables.dailyCardPrintDate = {1, 1, 2000};
  pc.Keys({'d', kEnter, kEnter, kEnter});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(tables.dailyCardPrintDate, (pc::DosDate{22, 12, 2026}));
  EXPECT_EQ(pc.Row(5), "│" + Pad(DailyCardRow("22.12.2026"), 78) + "║");
  EXPECT_EQ(pc.Row(23), kDailyCardKeyRow);
}

// Day and month have one digit here and need Enter, while the fourth digit of the year ends its
// field by itself. The last Enter therefore reaches the card screen and closes it.
TEST_F(DailyCardTest, AFourDigitYearEndsTheDateAndTheNextEnterClosesTheScreen) {
  pc.Keys({'d', '5', kEnter, '3', kEnter, '1', '9', '9', '3', kEnter});
  cards::RunDailyCard(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.dailyCardPrintDate, (pc::DosDate{5, 3, 1993}));
  EXPECT_EQ(pc.Row(10), kMainMenuF4Row);
}

// The base fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DailyCardLeave : public DailyCardTest, public ::testing::WithParamInterface<console::KeyCode> {};

TEST_P(DailyCardLeave, WritesRecord0AndDrawsTheMainMenu) {
  PutRecord({kTwoLines});
  Daily().linesUsed = 3;
  pc.Keys({'e'});
  InsertAnswers(1, "Pils");
  pc.Keys({GetParam()});
  // A value other than 0 beforehand makes the later check for 0 meaningful.
  context.lastKey = 99;
  cards::RunDailyCard(context);
  const store::CardContent record = RecordOnDisk(f.dir, kDaily);
  EXPECT_EQ(record.entryCount, 2);
  EXPECT_EQ(record.itemSlot[1], kOneLine);
  EXPECT_EQ(record.itemSlot[2], kTwoLines);
  EXPECT_EQ(record.entryDate[1], 740278);  // 22.12.2026
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.Row(10), kMainMenuF4Row);
  EXPECT_EQ(pc.Row(23), Blanks(80));
}

INSTANTIATE_TEST_SUITE_P(DailyCard, DailyCardLeave, ::testing::Values('b', kEnter, kEscape),
                         [](const ::testing::TestParamInfo<console::KeyCode>& info) {
                           // The std::string in the first branch gives the whole conditional one
                           // type, which the two literals then convert to.
                           return info.param == 'b' ? std::string("b") : info.param == kEnter ? "Enter" : "Escape";
                         });

// 'B' is among the keys, so running out of keys also shows that it did not close the screen.
TEST_F(DailyCardTest, UpperCaseLettersDoNothing) {
  PutRecord({kOneLine});
  Daily().linesUsed = 2;
  tables.dailyCardPrintDate = {1, 1, 2000};
  pc.Keys({'E', 'L', 'G', 'D', 'M', 'H', 'B'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Slots(), Lines({kOneLine}));
  EXPECT_EQ(Daily().linesUsed, 2);
  EXPECT_EQ(tables.dailyCardPrintDate, (pc::DosDate{1, 1, 2000}));
  EXPECT_EQ(pc.Printed(), "");
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_EQ(pc.Row(23), kDailyCardKeyRow);
}

TEST_F(DailyCardTest, MPrintsTheCardWithThePrintDateAndHWithout) {
  PutRecord({kOneLine});
  Daily().linesUsed = 2;
  pc.Keys({'m'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_NE(pc.Printed().find("  vom 22.12.2026"), std::string::npos);
  EXPECT_NE(pc.Printed().find("Pils"), std::string::npos);
  EXPECT_EQ(pc.Row(23), kDailyCardKeyRow);

  // Without this the date printed by the first run would still be found by the search for "vom"
  // below.
  pc.ClearPrinted();
  pc.Keys({'h'});
  EXPECT_TRUE(RunsOutOfKeys());
  EXPECT_NE(pc.Printed().find("      TAGESKARTE"), std::string::npos);
  EXPECT_EQ(pc.Printed().find("vom"), std::string::npos);
  EXPECT_NE(pc.Printed().find("Pils"), std::string::npos);
}

// The whole program: a hang-up while the daily card is open saves the
// header, and record 0 agrees with it.
TEST(DailyCard, ASignalWhileTheCardIsOpenLeavesRecordAndHeaderInAgreement) {
  // This fixture owns the directory that both later contexts work in, so it has to outlive them.
  CardFixture before;
  before.context.data.SaveData();

  testing_support::ScriptedMachine pc;
  pc.Keys({console::kF4, 'e', '1', kEnter}).Type("Menü").Keys({kEnter, 'o'}).Signal(1);
  // The exit code is 128 plus the signal number: 128 + 1 = 129.
  EXPECT_EQ(app::RunProgram(pc.machine, 0, before.f.dir.Path()).exitCode, 129);

  testing_support::ScriptedMachine after;
  screen_base::ProgramContext context(after.machine, before.f.dir.Path());
  store::SetDefaults(context.tables(), {22, 12, 2026});
  // The checks below compare what was loaded from disk into a new context, so the test stops here
  // if loading fails.
  ASSERT_EQ(context.data.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_EQ(context.tables().cards[kDaily].linesUsed, 4);
  EXPECT_EQ(context.tables().items[CardFixture::kThreeLines].usageCount, 1);
  const store::CardContent record = RecordOnDisk(before.f.dir, kDaily);
  EXPECT_EQ(record.entryCount, 1);
  EXPECT_EQ(record.itemSlot[1], CardFixture::kThreeLines);
}

}  // namespace
