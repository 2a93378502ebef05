// The item search: the search number, the scan, and the search screen with
// its hits, its end message and the key it leaves.
#include "masterdata/item_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "masterdata/item_operations.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace {

using testing_support::Pad;

using console::kEnter;
using console::KeyCode;
using console::kF10;
using console::kF2;
using console::kF4;
using console_tests::PrintTo;
using testing_support::ScriptExhausted;

// The search is tested in three layers: reading the typed text as a number, scanning the slots for
// the next match, and the screen that joins the two and waits for a key at each hit. The screen
// tests queue text and keys first and then call SearchItems. It either returns, when the search
// has ended, or throws ScriptExhausted while still waiting, and which of the two happens is part
// of what is checked. Keys pressed at a hit leave lastKey alone, whereas the key that answers the
// end message is kept there.
const std::string kNoMoreHits = "Kein oder kein weiterer Datensatz gefunden !";

// ---- the search number -------------------------------------------------------

struct NumberCase {
  const char* name;
  std::string_view text;
  // 0 is both the value of a typed zero and the sign that the text is no number, so the two cannot
  // be told apart by the caller.
  int number;
};

class SearchNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SearchNumber, IsTheWholeTextReadAsANumberOrZero) {
  EXPECT_EQ(masterdata::SearchNumber(GetParam().text), GetParam().number);
}

// Blanks and one sign may come before the digits, but nothing may follow them: "42 " gives 0 where
// "   42" gives 42. A value with too many digits gives 0 as well, not a cut-off number that might
// belong to some item.
INSTANTIATE_TEST_SUITE_P(ItemSearch, SearchNumber,
                         ::testing::Values(NumberCase{"Digits", "42", 42}, NumberCase{"LeadingBlanks", "   42", 42},
                                           NumberCase{"LeadingZeros", "007", 7}, NumberCase{"Plus", "+42", 42},
                                           NumberCase{"Minus", "-42", -42}, NumberCase{"BlankAfter", "42 ", 0},
                                           NumberCase{"BlankBetween", "4 2", 0}, NumberCase{"BlankAfterSign", "- 4", 0},
                                           NumberCase{"LetterAfter", "42a", 0}, NumberCase{"LetterBefore", "a42", 0},
                                           NumberCase{"SignOnly", "+", 0}, NumberCase{"BlanksOnly", "   ", 0},
                                           NumberCase{"Zero", "0", 0}, NumberCase{"Decimal", "4.2", 0},
                                           NumberCase{"TooLargeForAnyItem", "99999999999999999999", 0}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// ---- the search screen ---------------------------------------------------------

class ItemSearchTest : public ::testing::Test {
 protected:
  // The items are near misses for "42": numbers 142 and 420 contain the digits, slot 6 has them in
  // its third line only, and slots 2 and 8 have them in the first line. Slot 5 stays free, so a
  // scan has to go on past a gap.
  ItemSearchTest() {
    f.PutItem(1, 42, "Pils", 12, 2.5, "frisch gezapft vom Fass", "0,3 l");
    f.PutItem(2, 7, "Menü 42", 20, 9.8, "Suppe", "");
    f.PutItem(3, 142, "Gulaschsuppe", 20, 4.5);
    f.PutItem(4, 10, "Suppe des Tages", 20, 3.0);
    f.PutItem(6, 420, "0,5 l Wasser", 30, 1.5, "", "42");
    f.PutItem(7, 5, "Tomaten-Suppe", 20, 3.5);
    f.PutItem(8, 8, "Haus 42 er", 30, 6.0);
  }

  // This only queues the text and its Enter; nothing runs until SearchItems is called, and further
  // keys can be queued behind it.
  void Search(std::string_view utf8) { f.pc.Type(utf8).Keys({kEnter}); }

  // The slots the search shows for text, one per F4, in the order shown;
  // the scan ends with the message, which an "x" answers.
  std::vector<int> HitsOf(std::string_view text) {
    std::vector<int> hits;
    // Each run searches afresh and presses F4 once more than the run before; the loop goes on only
    // as long as the last run added a hit. For "42" the runs stop at slots 1, 2 and 8, and the
    // fourth, with three F4, reaches the message and ends the loop. The limit of 999 stops a
    // search that would never run out of hits.
    for (std::size_t f4 = 0; f4 <= hits.size() && f4 <= 999; ++f4) {
      Search(text);
      for (std::size_t k = 0; k < f4; ++k) pc.Keys({kF4});
      pc.Keys({'x'});  // ignored at a hit, so the script ends there
      // Cleared so that a slot left over from the previous run cannot be counted as a hit of this
      // one.
      context.currentSlot = 0;
      try {
        masterdata::SearchItems(context);
      } catch (const ScriptExhausted&) {
        // The script ended while a hit was waiting for its key, so currentSlot is the hit on the
        // screen.
        hits.push_back(context.currentSlot);
        continue;
      }
      EXPECT_EQ(pc.Text(9, 19, 65), Pad(kNoMoreHits, 65)) << text;
      // Here the "x" was not ignored as at a hit: it answered the message and was kept.
      EXPECT_EQ(context.lastKey, 'x');
    }
    return hits;
  }

  // Must stay ahead of the two references, which bind to its parts: members are initialised in the
  // order of their declaration.
  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
};

struct HitsCase {
  const char* name;
  std::string_view text;
  std::vector<int> slots;
};

class SearchHits : public ItemSearchTest, public ::testing::WithParamInterface<HitsCase> {};

TEST_P(SearchHits, ComeInSlotOrderOnePerF4) { EXPECT_EQ(HitsOf(GetParam().text), GetParam().slots); }

// "+42" finds slot 1 alone because no first line contains the sign, while " 42" also matches the
// blank and digits in slots 2 and 8. "42 " counts as no number, which leaves the text match in
// "Haus 42 er". "0" must not match numbers 10 or 420, nor a free slot.
INSTANTIATE_TEST_SUITE_P(ItemSearch, SearchHits,
                         ::testing::Values(
                             // Exact case, first lines only: not "Gulaschsuppe", not slot 2's second line.
                             HitsCase{"TextInTheFirstLine", "Suppe", {4, 7}},
                             // Number 42 in slot 1, "42" in the first lines of slots 2 and 8; not
                             // number 142 nor 420, nor slot 6's third line.
                             HitsCase{"NumberOrText", "42", {1, 2, 8}}, HitsCase{"NumberWithSign", "+42", {1}},
                             HitsCase{"NumberAfterBlanks", " 42", {1, 2, 8}}, HitsCase{"ZeroFindsByTextOnly", "0", {6}},
                             HitsCase{"BlankAfterTheDigitsIsNoNumber", "42 ", {8}},
                             HitsCase{"UmlautMatchesOnlyItself", "Menü", {2}}, HitsCase{"NothingFound", "Kaffee", {}}),
                         [](const ::testing::TestParamInfo<HitsCase>& info) { return info.param.name; });

TEST_F(ItemSearchTest, AsksForTheTextInItsFieldAndRemovesPromptAndField) {
  EXPECT_THROW(masterdata::SearchItems(context), ScriptExhausted);
  EXPECT_EQ(pc.Text(9, 19, 65), Pad("Geben Sie den Suchbegriff ein !", 65));
  EXPECT_EQ(pc.Text(9, 12, 6), "Text: ");
  EXPECT_EQ(pc.Attr(15, 12), 0x70);
  EXPECT_EQ(pc.Attr(34, 12), 0x70);  // 20 columns wide
  EXPECT_EQ(pc.Attr(35, 12), 0x07);

  // A text without a hit, so that no record is drawn on row 12 and the removal of the label and
  // field can be seen.
  Search("Kaffee");
  pc.Keys({'x'});
  masterdata::SearchItems(context);
  EXPECT_EQ(pc.Text(9, 12, 41), std::string(41, ' '));
  EXPECT_EQ(pc.BeepCount(), 1);
}

TEST_F(ItemSearchTest, AHitShowsTheWholeRecordOverThePreviousOne) {
  Search("42");
  EXPECT_THROW(masterdata::SearchItems(context), ScriptExhausted);
  EXPECT_EQ(pc.Text(9, 13, 23), "frisch gezapft vom Fass");

  // The second search runs on the same screen, with the record of slot 1 still standing there.
  Search("42");
  pc.Keys({kF4});
  EXPECT_THROW(masterdata::SearchItems(context), ScriptExhausted);
  EXPECT_EQ(context.currentSlot, 2);
  EXPECT_EQ(pc.Text(9, 19, 65), "F2: Ändern/Löschen         F4: Weitersuchen          F10: Abbruch");
  EXPECT_EQ(pc.Text(9, 12, 65), Pad("Nr:   7                  Menü 42", 65));
  EXPECT_EQ(pc.Text(9, 13, 65), Pad("Suppe", 65));
  // Slot 2 has no third line, so this row is blank only if the "0,3 l" of slot 1 was overwritten.
  EXPECT_EQ(pc.Text(9, 14, 65), std::string(65, ' '));
  EXPECT_EQ(pc.Text(17, 16, 50), "Warengruppe:  20            Preis Verkauf:    9.80");
  EXPECT_EQ(pc.BeepCount(), 0);
}

TEST_F(ItemSearchTest, F2OpensTheRecordScreenAndEndsTheSearch) {
  // A marker for the whole test: neither the keys at the hit nor the F10 on the record screen may
  // replace it.
  context.lastKey = kF4;
  Search("Pils");
  pc.Keys({'x', kF2});
  EXPECT_THROW(masterdata::SearchItems(context), ScriptExhausted);
  EXPECT_EQ(pc.Text(9, 19, 65), "NUMMER BEREITS VORHANDEN / F2: Ändern / F5: Löschen / F10: zurück");

  // Once the record screen returns, no further hit is waited for.
  Search("Pils");
  pc.Keys({kF2, kF10});
  masterdata::SearchItems(context);
  // F10 was used up by the record screen, and the search then returned without asking for another
  // key.
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(context.currentSlot, 1);
  EXPECT_EQ(context.lastKey, kF4);
}

TEST_F(ItemSearchTest, F10EndsTheSearchWithoutAMessage) {
  context.lastKey = kF4;
  Search("Suppe");
  // F4 moves on from slot 4 to slot 7, and F10 ends the search there.
  pc.Keys({kF4, kF10});
  masterdata::SearchItems(context);
  EXPECT_EQ(context.currentSlot, 7);
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_EQ(context.lastKey, kF4);
}

TEST_F(ItemSearchTest, AnEmptyTextEndsAtOnceWithoutAMessage) {
  context.lastKey = kF4;
  pc.Keys({kEnter});
  masterdata::SearchItems(context);
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_EQ(context.lastKey, kF4);
  // The prompt is still there: with no text the search returns before anything is written over it.
  EXPECT_EQ(pc.Text(9, 19, 65), Pad("Geben Sie den Suchbegriff ein !", 65));
}

TEST_F(ItemSearchTest, F4AfterAHitInTheLastSlotEndsWithTheMessageAndItsKeyStays) {
  f.PutItem(999, 999, "Schnaps", 30, 2.0);
  Search("Schnaps");
  // After slot 999 there is nothing left to scan, so F4 leads to the message, and Escape is the
  // key that answers it.
  pc.Keys({kF4, console::kEscape});
  masterdata::SearchItems(context);
  EXPECT_EQ(context.currentSlot, 999);
  EXPECT_EQ(pc.Text(9, 19, 65), Pad(kNoMoreHits, 65));
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(context.lastKey, console::kEscape);
}

// ---- the scan --------------------------------------------------------------

TEST(FindNextItem, ComparesBytesAndSkipsFreeSlots) {
  store::Tables tables;
  tables.items[3].number = 3;
  tables.items[3].text1 = base::Utf8ToCp437("Brühe");
  tables.items[5].text1 = "Brue";  // a free slot, whatever it holds
  tables.items[9].number = 9;
  tables.items[9].text1 = "Bruehe";
  // In code page 437 "ü" is one byte, so the search text has to be converted just like the item
  // text. The number 0 asks for a match by text only, starting from slot 1.
  EXPECT_EQ(masterdata::FindNextItem(tables.items, base::Utf8ToCp437("ü"), 0, 1), 3);
  // "Brühe" has another byte after "Br", and slot 5 has number 0 and so counts as free, which
  // leaves slot 9.
  EXPECT_EQ(masterdata::FindNextItem(tables.items, "Bru", 0, 1), 9);
  EXPECT_EQ(masterdata::FindNextItem(tables.items, "Bru", 0, 10), 0);
  // The text occurs nowhere, so number 9 alone makes the match.
  EXPECT_EQ(masterdata::FindNextItem(tables.items, "x", 9, 4), 9);
  // A start behind the last slot gives 0, which is the case of F4 pressed at a hit in slot 999.
  EXPECT_EQ(masterdata::FindNextItem(tables.items, "x", 9, 1000), 0);
}

}  // namespace
