// The card line editor: the print-line account of placing and removing
// entries, the line number and search dialogs, the heading switch, the frame
// and the entry rows, and the key loop of a menu card with its record.
#include "cards/card_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_test_support.h"
#include "console/console_test_support.h"
#include "console/field_editors.h"
#include "pc/termination.h"

namespace {

using cards_tests::Blanks;
using cards_tests::CardFixture;
using cards_tests::ExpectedFrame;
using cards_tests::ExpectRows;
using cards_tests::kMenuCardKeyRow;
using cards_tests::kNoRoomRow;
using cards_tests::Lines;
using cards_tests::Pad;
using cards_tests::RecordOnDisk;
using console::kEnter;
using console::kEscape;
using console_tests::PrintTo;
using testing_support::ScriptExhausted;

// Card that the tests edit. Its header lives in tables.cards[kCard], while its entries are in the
// single buffer tables.cardContentBuffer, so whatever loads or clears that buffer replaces the
// entries a test has put there.
constexpr int kCard = 1;
constexpr int kOther = 4;  // number 10 "Wasser", one line
// Key codes of ü and Ü in the DOS code pages. They differ like any upper and lower case letter,
// and the key loop must tell them apart.
constexpr console::KeyCode kSmallUUmlaut = 129;
constexpr console::KeyCode kCapitalUUmlaut = 154;
// The two day numbers are 12345 apart, which is the number of days from 5 March 1993 to 22
// December 2026, so they can be checked against each other with a calendar.
constexpr store::DayNumber k22December2026 = 740278;
constexpr store::DayNumber k5March1993 = 727933;

// Screen rows are 80 columns wide, counted in characters: 3 for the left part, 63 for the padded
// message, 13 blanks and the right border.
const std::string kNoMoreHitsRow =
    "│  " + Pad("   Kein oder kein weiterer Datensatz gefunden !", 63) + Blanks(13) + "║";

// Row 23 while the hit with the first line text1 waits for o or w.
std::string HitRow(const std::string& text1) {
  return "│  " + Pad(" \"" + text1 + "\"", 54) + "(o)k  (W)eitersuchen  ║";
}

// The 15 blanks are fixed, so the row comes to 80 columns only while lines is a single digit.
std::string LinesNotFreeRow(int lines) {
  return "│  Die benötigten " + std::to_string(lines) + " Zeilen sind nicht mehr auf der Karte frei!" + Blanks(15) +
         "  ║";
}

class CardEditorTest : public ::testing::Test, public CardFixture {
 protected:
  // Adds a fourth item to the ones the card fixture brings along, gives the card a capacity, since
  // a card of capacity 0 refuses every entry, and draws the frame. Tests that call an operation
  // directly thus start with the menu card's key row on row 23, as if the key loop had drawn it.
  CardEditorTest() {
    f.PutItem(kOther, 10, "Wasser", 30, 1.8);
    store::CardHeader& card = tables.cards[kCard];
    card.title = "Mittagskarte";
    card.lineCapacity = 34;
    cards::DrawCardEditorFrame(context, 1, cards::CardKind::kMenuCard);
  }

  // The card's record on disk with entries of the given slots.
  void PutRecord(const std::vector<int>& slots) {
    // PutEntries only fills the shared buffer. WriteCardContent takes no card number, so the seek
    // must come before it to choose the record.
    PutEntries(slots);
    context.data.SeekCardContent(kCard);
    context.data.WriteCardContent();
    // Empties the buffer again, so entries seen after EditCardLines can only come from its loading
    // the record.
    Content() = {};
  }

  store::CardHeader& Card() { return tables.cards[kCard]; }
  store::CardContent& Content() { return tables.cardContentBuffer; }

  // Runs an operation on the card until it waits for a key the script does
  // not have; true when it did.
  template <typename Operation>
  bool RunsOutOfKeys(Operation operation) {
    // Binds the context and card, so an operation such as cards::InsertCardEntry can be passed by
    // name. The screen is left as it was at the unanswered key, which lets a test look at a dialog
    // in the middle.
    return console_tests::RunsOutOfKeys([&] { operation(context, kCard); });
  }
};

// ---- the print-line account --------------------------------------------------

enum class Outcome { kPlaced, kNoRoom, kLinesNotFree };

// One row of the account table. An entry costs its print lines plus one, but only the print lines
// themselves must be free: at capacity 10 with 7 used, a three-line item fits into the 3 free
// lines and the account ends at 7 + 3 + 1 = 11. With 8 used only 2 are free and the item is
// refused.
struct AccountCase {
  const char* name;
  int capacity;
  int used;
  // Kept apart from the number of filled slots, so that a record with an impossible count can be
  // tested.
  int entryCount;  // as the record claims it; the entries above 30 do not exist
  int item;        // its slot is its number of print lines
  Outcome outcome;
  int usedAfter;
};

class InsertAccount : public CardEditorTest, public ::testing::WithParamInterface<AccountCase> {};

// A card with no free line or with 30 entries is refused before any question is asked; too few
// lines for the chosen item can only be noticed after the search. The scripted keys follow that
// order.
TEST_P(InsertAccount, PlacesTheItemOrGivesTheMessageAndConsumesItsKey) {
  const AccountCase& c = GetParam();
  Card().lineCapacity = static_cast<std::uint8_t>(c.capacity);
  Card().linesUsed = static_cast<std::uint8_t>(c.used);
  // Fills at most 30 slots; the claimed count is then set separately. For the damaged record this
  // gives 30 real entries and an entryCount of 40.
  PutEntries(std::vector<int>(static_cast<std::size_t>(std::min(c.entryCount, 30)), kOther));
  Content().entryCount = static_cast<std::uint8_t>(c.entryCount);
  // Search texts indexed by item slot. Index 0 is a filler, as the cases use items 1 to 3.
  const char* search[] = {"", "Pils", "Schnitzel", "Menü"};
  if (c.outcome != Outcome::kNoRoom) InsertAnswers(1, search[c.item]);
  if (c.outcome != Outcome::kPlaced) pc.Keys({kEnter});  // dismisses the message
  // A value that no scripted key produces, so the 0 expected after a message must have been set by
  // the operation.
  context.lastKey = 99;

  cards::InsertCardEntry(context, kCard);

  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Card().linesUsed, c.usedAfter);
  EXPECT_EQ(tables.items[c.item].usageCount, c.outcome == Outcome::kPlaced ? 1 : 0);
  EXPECT_EQ(Content().itemSlot[1], c.outcome == Outcome::kPlaced ? c.item : (c.entryCount > 0 ? kOther : 0));
  EXPECT_EQ(pc.BeepCount(), c.outcome == Outcome::kPlaced ? 0 : 1);
  if (c.outcome == Outcome::kNoRoom) {
    EXPECT_EQ(pc.Row(23), kNoRoomRow);
  } else if (c.outcome == Outcome::kLinesNotFree) {
    EXPECT_EQ(pc.Row(23), LinesNotFreeRow(c.item));
  }
  if (c.outcome != Outcome::kPlaced) {
    EXPECT_EQ(context.lastKey, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CardEditor, InsertAccount,
    ::testing::Values(AccountCase{"OneLineItemTakesTwo", 34, 0, 0, 1, Outcome::kPlaced, 2},
                      AccountCase{"TwoLineItemTakesThree", 34, 0, 0, 2, Outcome::kPlaced, 3},
                      AccountCase{"ThreeLineItemTakesFour", 34, 0, 0, 3, Outcome::kPlaced, 4},
                      AccountCase{"ThreeLinesWithTwoFreeAreRefused", 10, 8, 4, 3, Outcome::kLinesNotFree, 8},
                      AccountCase{"ThreeLinesWithThreeFreeEndOneAboveTheCapacity", 10, 7, 3, 3, Outcome::kPlaced, 11},
                      AccountCase{"TheLastFreeLineTakesAOneLineItem", 10, 9, 4, 1, Outcome::kPlaced, 11},
                      AccountCase{"TwoLinesWithOneFreeAreRefused", 10, 9, 4, 2, Outcome::kLinesNotFree, 9},
                      AccountCase{"NoFreeLine", 10, 10, 5, 1, Outcome::kNoRoom, 10},
                      AccountCase{"OneAboveTheCapacity", 10, 11, 5, 1, Outcome::kNoRoom, 11},
                      AccountCase{"NewCardOfCapacity0", 0, 0, 0, 1, Outcome::kNoRoom, 0},
                      AccountCase{"ThirtyEntries", 99, 60, 30, 1, Outcome::kNoRoom, 60},
                      AccountCase{"DamagedRecordClaimingMoreThan30", 99, 0, 40, 1, Outcome::kNoRoom, 0}),
    [](const ::testing::TestParamInfo<AccountCase>& info) { return info.param.name; });

// Reaches the overfull state through a real insertion, 7 + 3 + 1 = 11 of 10 lines. The second call
// gets no keys at all, so stopping at the message shows that neither the line nor the search text
// was asked first.
TEST_F(CardEditorTest, AFullCardAnswersTheNextEAtOnce) {
  Card().lineCapacity = 10;
  Card().linesUsed = 7;
  PutEntries({kOther, kOther, kOther});
  InsertAnswers(4, "Menü");
  cards::InsertCardEntry(context, kCard);
  EXPECT_EQ(Card().linesUsed, 11);

  EXPECT_TRUE(RunsOutOfKeys(cards::InsertCardEntry));
  EXPECT_EQ(pc.Row(23), kNoRoomRow);
  EXPECT_EQ(pc.BeepCount(), 1);
}

class RemoveAccount : public CardEditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(RemoveAccount, SubtractsWhatPlacingAdded) {
  const int item = GetParam();
  Card().linesUsed = 2;
  PutEntries({kOther});
  InsertAnswers(1, std::vector<const char*>{"", "Pils", "Schnitzel", "Menü"}[static_cast<std::size_t>(item)]);
  cards::InsertCardEntry(context, kCard);
  // Asserted rather than expected, because the removal below says nothing unless the placing has
  // worked.
  ASSERT_EQ(Card().linesUsed, 2 + item + 1);
  ASSERT_EQ(tables.items[item].usageCount, 1);

  pc.Keys({'1', kEnter});
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(Card().linesUsed, 2);
  EXPECT_EQ(tables.items[item].usageCount, 0);
  EXPECT_EQ(Content().entryCount, 1);
  EXPECT_EQ(Slots(), Lines({kOther}));
}

INSTANTIATE_TEST_SUITE_P(CardEditor, RemoveAccount, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "PrintLines";
                         });

// ---- placing and removing entries ----------------------------------------------

TEST_F(CardEditorTest, InsertingAtLine2MovesTheEntriesBelowDownWithTheirDates) {
  PutEntries({kOther, kTwoLines, kThreeLines, kOther}, {100, 200, 300, 400});
  Card().linesUsed = 12;
  tables.items[kOther].usageCount = 2;
  InsertAnswers(2, "Pils");
  cards::InsertCardEntry(context, kCard);

  EXPECT_EQ(Slots(), Lines({kOther, kOneLine, kTwoLines, kThreeLines, kOther}));
  // Lines count from 1 and this vector from 0. The sixth date is 0, since nothing may be written
  // below the fifth entry.
  const std::vector<store::DayNumber> dates = {100, k22December2026, 200, 300, 400, 0};
  for (int line = 1; line <= 6; ++line) EXPECT_EQ(Content().entryDate[line], dates[line - 1]) << line;
  EXPECT_EQ(Content().entryCount, 5);
  EXPECT_EQ(tables.items[kOneLine].usageCount, 1);
  EXPECT_EQ(tables.items[kOther].usageCount, 2);
  EXPECT_EQ(Card().linesUsed, 14);
}

// Uses its own fixture because the clock's date is given to the constructor. This bare CardFixture
// does not pass through the constructor of CardEditorTest, so the capacity has to be set here.
TEST(CardEditor, TheEntryDateIsTodaysDayNumber) {
  CardFixture march(pc::DosDate{5, 3, 1993});
  march.tables.cards[kCard].lineCapacity = 34;
  march.InsertAnswers(1, "Pils");
  cards::InsertCardEntry(march.context, kCard);
  EXPECT_EQ(march.tables.cardContentBuffer.entryDate[1], k5March1993);
}

TEST_F(CardEditorTest, TheLineFieldIsOfferedAgainWhileTheLineIsOutOfRange) {
  PutEntries({kOther, kOther, kOther, kOther});
  pc.Keys({'6', kEnter});
  EXPECT_TRUE(RunsOutOfKeys(cards::InsertCardEntry));
  EXPECT_EQ(pc.Row(23), "│ " + Pad("  Zeile:  6", 77) + "║");
  EXPECT_EQ(pc.Attr(13, 23), console::kFieldColours);

  pc.Keys({'6', kEnter, '5', kEnter}).Type("Pils").Keys({kEnter, 'o'});
  cards::InsertCardEntry(context, kCard);
  EXPECT_EQ(Slots(), Lines({kOther, kOther, kOther, kOther, kOneLine}));
}

// The highest line accepted is the smaller of the capacity and entryCount + 1. With capacity 3 and
// 4 entries, 4 is refused although 5 would still be next to the last entry. linesUsed is left at
// 0, so the account does not refuse the insertion first.
TEST_F(CardEditorTest, TheLineFieldRefusesLinesAboveTheCapacity) {
  Card().lineCapacity = 3;
  PutEntries({kOther, kOther, kOther, kOther});
  pc.Keys({'4', kEnter, '3', kEnter}).Type("Pils").Keys({kEnter, 'o'});
  cards::InsertCardEntry(context, kCard);
  EXPECT_EQ(Slots(), Lines({kOther, kOther, kOneLine, kOther, kOther}));
}

// Enter on the untouched line field gives 0, which cancels; the second run cancels one step later,
// at the empty search text. Neither counts as an error, hence no beep.
TEST_F(CardEditorTest, Line0OrAnEmptySearchTextPlacesNothing) {
  pc.Keys({kEnter});
  cards::InsertCardEntry(context, kCard);
  pc.Keys({'1', kEnter, kEnter});
  cards::InsertCardEntry(context, kCard);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Content().entryCount, 0);
  EXPECT_EQ(Card().linesUsed, 0);
  EXPECT_EQ(pc.BeepCount(), 0);
}

TEST_F(CardEditorTest, TheSearchTextIsAskedAfterItsPromptBehindTheLine) {
  pc.Keys({'1', kEnter});
  EXPECT_TRUE(RunsOutOfKeys(cards::InsertCardEntry));
  EXPECT_EQ(pc.Row(23), "│   Zeile:  1   Suchbegriff/nummer: " + Blanks(43) + "║");
  EXPECT_EQ(pc.Attr(36, 23), console::kNormalColours);
  // The prompt ends in column 36, so the field of 15 characters covers columns 37 to 51. The
  // checks on 36 and 52 catch a field that is one column too wide or shifted.
  EXPECT_EQ(pc.Attr(37, 23), console::kFieldColours);
  EXPECT_EQ(pc.Attr(51, 23), console::kFieldColours);  // 15 characters
  EXPECT_EQ(pc.Attr(52, 23), console::kNormalColours);
}

// The account starts at 3 + 2 + 4 = 9 and loses the 3 lines of the two-line item. The line that
// becomes free at the end must lose its date as well as its slot.
TEST_F(CardEditorTest, RemovingLine1Of3MovesTheOthersUpAndEmptiesLine3) {
  PutEntries({kTwoLines, kOneLine, kThreeLines}, {100, 200, 300});
  Card().linesUsed = 9;
  tables.items[kTwoLines].usageCount = 1;
  pc.Keys({'4', kEnter, '1', kEnter});  // 4 is above entryCount: asked again
  cards::RemoveCardEntry(context, kCard);

  EXPECT_EQ(Slots(), Lines({kOneLine, kThreeLines}));
  EXPECT_EQ(Content().entryDate[1], 200);
  EXPECT_EQ(Content().entryDate[2], 300);
  EXPECT_EQ(Content().entryDate[3], 0);
  EXPECT_EQ(Content().entryCount, 2);
  EXPECT_EQ(Card().linesUsed, 6);
  EXPECT_EQ(tables.items[kTwoLines].usageCount, 0);
}

TEST_F(CardEditorTest, RemovingLine30LeavesLine30Empty) {
  std::vector<int> full(30, kOther);
  full[29] = kOneLine;
  PutEntries(full);
  Card().lineCapacity = 99;
  Card().linesUsed = 60;
  pc.Keys({'3', '0', kEnter});
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(Slots(), Lines(std::vector<int>(29, kOther)));
  EXPECT_EQ(Content().entryCount, 29);
}

// The guard looks at linesUsed and not at the entries. No message is shown, so no key is needed
// and the key row stays.
TEST_F(CardEditorTest, RemovalWithoutLinesInUseOnlyBeeps) {
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(pc.Row(23), kMenuCardKeyRow);
}

// The heading alone takes 2 lines, so the guard on lines in use lets the removal start although
// there are no entries. With entryCount 0 the only line in range is 0, which cancels.
TEST_F(CardEditorTest, RemovalOnACardWithOnlyItsHeadingAcceptsOnlyLine0) {
  Card().printHeading = true;
  Card().linesUsed = 2;
  pc.Keys({'1', kEnter});
  EXPECT_TRUE(RunsOutOfKeys(cards::RemoveCardEntry));
  EXPECT_EQ(pc.Row(23), "│ " + Pad("Zeilennummer:  1", 77) + "║");

  pc.Keys({'1', kEnter, '0', kEnter});
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Card().linesUsed, 2);
  EXPECT_EQ(pc.BeepCount(), 0);
}

// A damaged record: slots outside the table and an item already at count 0.
TEST_F(CardEditorTest, RemovalOfDamagedEntriesNeverWrapsACount) {
  PutEntries({kOneLine, 1200, 0});
  Content().entryCount = 3;
  Card().linesUsed = 3;
  pc.Keys({'1', kEnter});
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(tables.items[kOneLine].usageCount, 0);
  EXPECT_EQ(Card().linesUsed, 1);

  pc.Keys({'1', kEnter});
  cards::RemoveCardEntry(context, kCard);
  EXPECT_EQ(Card().linesUsed, 0);
  EXPECT_EQ(Slots(), Lines({0}));
  EXPECT_EQ(Content().entryCount, 1);
}

// ---- the search ----------------------------------------------------------------

class CardSearchTest : public CardEditorTest {
 protected:
  // The items differ just enough to separate the rules: case (Bier, BIER), a match inside a word
  // (Weißbier), and number against text. Item 13 has number 112 but 12 in its text, so a search
  // for 12 may find it only by the text.
  CardSearchTest() {
    f.PutItem(10, 12, "Bier vom Fass");
    f.PutItem(11, 13, "Weißbier");
    f.PutItem(12, 14, "BIER");
    f.PutItem(13, 112, "Menü 12");
    f.PutItem(14, 120, "Pizza");
  }

  // The first lines of the hits the search shows for text, one per "w";
  // after the last, the message is dismissed with "x".
  std::vector<std::string> HitsOf(std::string_view text) {
    std::vector<std::string> hits;
    // The bound of 999 ends the loop even if the search never stopped giving hits.
    for (std::size_t w = 0; w <= hits.size() && w <= 999; ++w) {
      pc.Keys({'1', kEnter}).Type(text).Keys({kEnter});
      for (std::size_t k = 0; k < w; ++k) pc.Keys({'w'});
      pc.Keys({'x'});  // ignored at a hit, so the script ends there
      if (RunsOutOfKeys(cards::InsertCardEntry)) {
        const std::string row = pc.Row(23);
        const std::size_t open = row.find('"');
        // The hit's text stands between the first pair of quotation marks on the row.
        hits.push_back(row.substr(open + 1, row.find('"', open + 1) - open - 1));
        continue;
      }
      EXPECT_EQ(pc.Row(23), kNoMoreHitsRow) << text;
      EXPECT_EQ(context.lastKey, 0);
    }
    EXPECT_EQ(Content().entryCount, 0);
    return hits;
  }
};

// The expected hits are in slot order. For 12 these are slot 10 by its number and slot 13 by its
// text; Pils, whose group is 12, is not among them. The hexadecimal $78 is 7 * 16 + 8 = 120, the
// number of Pizza.
struct SearchCase {
  const char* name;
  std::string_view text;
  std::vector<std::string> hits;
};

class CardSearch : public CardSearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CardSearch, ShowsTheHitsInSlotOrder) { EXPECT_EQ(HitsOf(GetParam().text), GetParam().hits); }

INSTANTIATE_TEST_SUITE_P(CardEditor, CardSearch,
                         ::testing::Values(SearchCase{"NumberAndText", "12", {"Bier vom Fass", "Menü 12"}},
                                           SearchCase{"ExactCase", "Bier", {"Bier vom Fass"}},
                                           SearchCase{"InsideAWord", "bier", {"Weißbier"}},
                                           SearchCase{"HexadecimalNumber", "$C", {"Bier vom Fass"}},
                                           SearchCase{"LowerCaseHexadecimal", "$c", {"Bier vom Fass"}},
                                           SearchCase{"HexadecimalOfAThreeDigitNumber", "$78", {"Pizza"}},
                                           SearchCase{"NegativeFindsByTextOnly", "-12", {}},
                                           SearchCase{"NothingFound", "Kaffee", {}}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// The prompt shows a capital W, yet W and O are ignored like any other wrong key and the hit
// stays. The small w moves on, and as Bier has a single hit the message follows with its one beep.
TEST_F(CardSearchTest, OnlyLowerCaseWGoesOn) {
  pc.Keys({'1', kEnter}).Type("Bier").Keys({kEnter, 'W', 'O', 'x'});
  EXPECT_TRUE(RunsOutOfKeys(cards::InsertCardEntry));
  EXPECT_EQ(pc.Row(23), HitRow("Bier vom Fass"));

  pc.Keys({'1', kEnter}).Type("Bier").Keys({kEnter, 'w'});
  EXPECT_TRUE(RunsOutOfKeys(cards::InsertCardEntry));
  EXPECT_EQ(pc.Row(23), kNoMoreHitsRow);
  EXPECT_EQ(pc.BeepCount(), 1);
}

// The w passes over Bier vom Fass and o takes the second hit. An item that was only shown must
// keep its usage count.
TEST_F(CardSearchTest, OTakesTheHitShown) {
  pc.Keys({'1', kEnter}).Type("12").Keys({kEnter, 'w', 'o'});
  cards::InsertCardEntry(context, kCard);
  EXPECT_EQ(Slots(), Lines({13}));
  EXPECT_EQ(tables.items[13].usageCount, 1);
  EXPECT_EQ(tables.items[10].usageCount, 0);
}

struct NumberCase {
  const char* name;
  std::string_view text;
  int number;
};

class SearchTextNumber : public ::testing::TestWithParam<NumberCase> {};

// Leading blanks, a sign and a $ for hexadecimal are accepted, as in $3e7 = 3 * 256 + 14 * 16 + 7
// = 999. One character that does not fit, even a trailing blank, makes the whole result 0, and so
// does a value that is too large.
TEST_P(SearchTextNumber, IsTheWholeTextReadAsANumberOrZero) {
  EXPECT_EQ(cards::CardSearchNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    CardEditor, SearchTextNumber,
    ::testing::Values(NumberCase{"Decimal", "12", 12}, NumberCase{"LeadingBlanks", "  12", 12},
                      NumberCase{"Sign", "+12", 12}, NumberCase{"Minus", "-12", -12},
                      NumberCase{"Hexadecimal", "$C", 12}, NumberCase{"HexadecimalLowerCase", "$3e7", 999},
                      NumberCase{"SignedHexadecimal", "-$C", -12}, NumberCase{"DollarAlone", "$", 0},
                      NumberCase{"HexadecimalDigitsWithoutDollar", "C", 0}, NumberCase{"BlankAfter", "12 ", 0},
                      NumberCase{"LetterAfter", "12a", 0}, NumberCase{"DollarAfterDigits", "1$2", 0},
                      NumberCase{"BlankAfterDollar", "$ C", 0}, NumberCase{"TooLarge", "999999999999999", 0},
                      NumberCase{"TooLargeHexadecimal", "$FFFFFFFFFFFF", 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// ---- the heading switch ----------------------------------------------------------

struct HeadingCase {
  const char* name;
  int capacity;
  int used;
  bool headingBefore;
  bool headingAfter;
  int usedAfter;
  bool message;
};

class HeadingSwitch : public CardEditorTest, public ::testing::WithParamInterface<HeadingCase> {};

// Switching on needs both lines free: 8 of 10 becomes 10, while 9 of 10 is refused and changes
// nothing. Switching off gives 2 lines back but stops at 0, so a damaged account of 1 does not
// wrap around.
TEST_P(HeadingSwitch, TakesOrFreesTwoLines) {
  const HeadingCase& c = GetParam();
  Card().lineCapacity = static_cast<std::uint8_t>(c.capacity);
  Card().linesUsed = static_cast<std::uint8_t>(c.used);
  Card().printHeading = c.headingBefore;
  if (c.message) pc.Keys({kEnter});
  context.lastKey = 99;
  cards::ToggleCardHeading(context, kCard);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Card().printHeading, c.headingAfter);
  EXPECT_EQ(Card().linesUsed, c.usedAfter);
  EXPECT_EQ(pc.BeepCount(), c.message ? 1 : 0);
  if (c.message) {
    EXPECT_EQ(pc.Row(23), "│  Für die Überschrift sind keine Zeilen mehr frei !" + Blanks(18) + "<TASTE>  ║");
    EXPECT_EQ(context.lastKey, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(CardEditor, HeadingSwitch,
                         ::testing::Values(HeadingCase{"OffFreesTwo", 10, 6, true, false, 4, false},
                                           HeadingCase{"OnWithTwoFree", 10, 8, false, true, 10, false},
                                           HeadingCase{"RefusedWithOneFree", 10, 9, false, false, 9, true},
                                           HeadingCase{"RefusedOneAboveTheCapacity", 10, 11, false, false, 11, true},
                                           HeadingCase{"DamagedAccountDoesNotWrap", 10, 1, true, false, 0, false}),
                         [](const ::testing::TestParamInfo<HeadingCase>& info) { return info.param.name; });

// ---- the frame and the entry rows -------------------------------------------------

const std::string kCardRowWithoutHeading = Pad(" Karte:   1  Mittagskarte", 46) + "Überschrift wird nicht gedruckt";

// The key loop draws the card and then waits; with no keys scripted it throws there, which leaves
// the freshly drawn screen to be compared from row 4 down.
TEST_F(CardEditorTest, AnEmptyMenuCardShowsTheFrameAndItsCardRow) {
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  ExpectRows(pc, 4, ExpectedFrame(1, kCardRowWithoutHeading, kMenuCardKeyRow));
}

// The title and heading come from the header of card 42, while the rows come from the shared
// buffer filled just before. Menü has no price, so its price column stays blank instead of showing
// zero.
TEST_F(CardEditorTest, EntryRowsShowNumberGroupTextAndAPriceOnlyWhenNotZero) {
  PutEntries({kTwoLines, kThreeLines});
  tables.cards[42].title = "Abendkarte mit einem langen Ti";
  tables.cards[42].printHeading = true;
  cards::DrawCardLines(context, 42, 1);
  EXPECT_EQ(pc.Row(5), "│ Karte:  42  Abendkarte mit einem langen Ti   Überschrift wird gedruckt       ║");
  EXPECT_EQ(pc.Row(7), Pad("│ 1│    8   20   Schnitzel", 60) + "14.80" + Blanks(14) + "║");
  EXPECT_EQ(pc.Row(8), Pad("│ 2│    9   20   Menü", 79) + "║");
  EXPECT_EQ(pc.Row(9), "│ 3│" + Blanks(75) + "║");
}

// The fourth slot is drawn although entryCount says 2, and the invalid third slot leaves an empty
// row without ending the list. The date columns stay blank until the setting is switched on.
TEST_F(CardEditorTest, EntryDatesShowWithTheSettingOnly) {
  PutEntries({kOneLine, kOther, 1200, kOther}, {k5March1993, k22December2026, 5, 0});
  Content().entryCount = 2;  // rows are shown for every slot, not up to entryCount
  cards::DrawCardLines(context, kCard, 1);
  EXPECT_EQ(pc.Text(69, 7, 10), Blanks(10));

  tables.settings[store::Setting::showEntryDates] = 1;
  cards::DrawCardLines(context, kCard, 1);
  EXPECT_EQ(pc.Row(7), Pad("│ 1│    7   12   Pils", 60) + " 2.50   " + " 5.03.1993" + " ║");
  EXPECT_EQ(pc.Text(69, 8, 10), "22.12.2026");
  EXPECT_EQ(pc.Row(9), "│ 3│" + Blanks(75) + "║");  // a slot outside the table is not shown
  EXPECT_EQ(pc.Text(18, 10, 6), "Wasser");
}

TEST_F(CardEditorTest, Key2ShowsEntries16To30AndKey1TheFirstHalf) {
  std::vector<int> slots(16, kOther);
  slots[15] = kOneLine;
  PutRecord(slots);
  pc.Keys({'2'});
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  std::vector<std::string> frame = ExpectedFrame(16, kCardRowWithoutHeading, kMenuCardKeyRow);
  // The expected frame begins at row 4, so index 3 is row 7, the first entry row.
  frame[3] = Pad("│16│    7   12   Pils", 60) + " 2.50" + Blanks(14) + "║";
  ExpectRows(pc, 4, frame);

  pc.Keys({'2', '1'});
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  EXPECT_EQ(pc.Row(7), Pad("│ 1│   10   30   Wasser", 60) + " 1.80" + Blanks(14) + "║");
  EXPECT_EQ(pc.Row(21), "│15│" + Pad("   10   30   Wasser", 56) + " 1.80" + Blanks(14) + "║");
}

// ---- the key loop of a menu card ---------------------------------------------------

using EditCardLinesTest = CardEditorTest;

// Enter and Esc both save; Esc does not discard the changes. The loop writes a fresh record for
// each key, so the second pass does not build on the first. Enter keys inside the insertion belong
// to its dialogs and do not leave the editor.
TEST_F(EditCardLinesTest, LoadsTheRecordAndWritesItBackOnEnterOrEsc) {
  for (const console::KeyCode leave : {kEnter, kEscape}) {
    PutRecord({kOther});
    Card().linesUsed = 2;
    pc.Keys({'e'});
    InsertAnswers(2, "Pils");
    pc.Keys({leave});
    cards::EditCardLines(context, kCard);
    EXPECT_EQ(RecordOnDisk(f.dir, kCard), Content());
    EXPECT_EQ(Content().entryCount, 2);
    EXPECT_EQ(Content().itemSlot[2], kOneLine);
    EXPECT_EQ(Card().linesUsed, 4);
  }
}

// Removing Pils frees 2 lines and the heading takes 2, so the account ends at 4 again. That figure
// alone would also fit if neither key worked, hence the checks on the slots and the heading.
TEST_F(EditCardLinesTest, LKeyRemovesAndUUmlautSwitchesTheHeading) {
  PutRecord({kOther, kOneLine});
  Card().linesUsed = 4;
  tables.items[kOneLine].usageCount = 1;
  pc.Keys({'l', '2', kEnter, kSmallUUmlaut});
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  EXPECT_EQ(Slots(), Lines({kOther}));
  EXPECT_EQ(Card().linesUsed, 4);
  EXPECT_TRUE(Card().printHeading);
  // The shorter text must be followed by 6 blanks, or the end of the longer 31-character text
  // would remain on the screen.
  EXPECT_EQ(pc.Text(48, 5, 31), "Überschrift wird gedruckt      ");
}

TEST_F(EditCardLinesTest, UpperCaseLettersDoNothing) {
  PutRecord({kOther});
  Card().linesUsed = 2;
  pc.Keys({'E', 'L', kCapitalUUmlaut, 'G', 'B'});
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(Slots(), Lines({kOther}));
  EXPECT_FALSE(Card().printHeading);
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_EQ(pc.Row(23), kMenuCardKeyRow);
}

// Enter and Esc would both leave the editor if the loop saw them. Each only dismisses a message
// here, because the message sets lastKey to 0, and the loop goes on until the script runs out. The
// key row must also be back in place of the message.
TEST_F(EditCardLinesTest, TheKeyThatDismissesAMessageLeavesTheEditorOpen) {
  Card().lineCapacity = 2;
  Card().linesUsed = 2;
  pc.Keys({'e', kEnter, kSmallUUmlaut, kEscape});
  EXPECT_THROW(cards::EditCardLines(context, kCard), ScriptExhausted);
  EXPECT_EQ(pc.BeepCount(), 2);
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.Row(23), kMenuCardKeyRow);
}

// No leaving key is sent, so the changed record can only reach the disk while the termination
// exception is on its way out. The checks read the disk and not the buffer, which would hold the
// new entry in either case. The account grows from 2 by 3 + 1 to 6.
TEST_F(EditCardLinesTest, ASignalWhileTheCardIsOpenWritesItsRecord) {
  PutRecord({kOther});
  Card().linesUsed = 2;
  pc.Keys({'e'});
  InsertAnswers(1, "Menü");
  pc.Signal(1);
  EXPECT_THROW(cards::EditCardLines(context, kCard), pc::TerminationRequested);
  const store::CardContent record = RecordOnDisk(f.dir, kCard);
  EXPECT_EQ(record.entryCount, 2);
  EXPECT_EQ(record.itemSlot[1], kThreeLines);
  EXPECT_EQ(record.itemSlot[2], kOther);
  EXPECT_EQ(Card().linesUsed, 6);
}

}  // namespace
