// New entry, the record screen, change and deletion of items, on a loaded
// program in a fresh data directory, driven through the scripted machine.
#include "masterdata/item_operations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "masterdata/item_screen.h"
#include "store/data_store.h"
#include "support/full_data_directory.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace {

using testing_support::Cp;
using testing_support::Pad;

using console::kEnter;
using console::kEscape;
using console::KeyCode;
using console::kF10;
using console::kF2;
using console::kF4;
using console::kF5;
using console_tests::PrintTo;
using console_tests::Script;
using testing_support::ScriptExhausted;

// Texts as they stand from column 9 of row 19. Widths are screen columns, so an umlaut counts
// once: the hint is 67 wide with its blanks, the question after it 65, and the memory message 48.
const std::string kFirstHint = " Bei Nummer 980-999 wird 1. Zeile unterstrichen gedruckt !         ";
const std::string kNewQuestion = "F2: Alles ok.        F5: Nochmal                     F10: Abbruch";
const std::string kExistingRecord = "NUMMER BEREITS VORHANDEN / F2: Ändern / F5: Löschen / F10: zurück";
const std::string kMemoryFull = " ACHTUNG:  Speicherplatz für Stammdaten belegt !";

// googletest builds a new object for each test, so tables, files and script start afresh every
// time and no test depends on another.
class ItemOperationsTest : public ::testing::Test {
 protected:
  // Script: a number or a text field's input, ended by Enter.
  void Enter(std::string_view utf8) { pc.Type(utf8).Keys({kEnter}); }
  // Script: the form after the number; no price for an empty one.
  void TypeFields(std::string_view text1, std::string_view text2, std::string_view text3, std::string_view group,
                  std::string_view price) {
    // An empty text or group still costs one Enter, which leaves the field as it is. An empty
    // price queues nothing, because the text line group and group 0 do not reach the price field;
    // a test that wants to keep a price adds the Enter itself.
    Enter(text1);
    Enter(text2);
    Enter(text3);
    Enter(group);
    if (!price.empty()) Enter(price);
  }

  // Runs an operation until it waits for a key the script does not have.
  void RunUntilScriptEnds(void (*operation)(screen_base::ProgramContext&)) {
    // The exception ends the operation in the middle, with screen, context and tables as they were
    // at the wait. Nothing is resumed later: the next call starts the operation from its beginning
    // and needs the whole script again.
    EXPECT_THROW(operation(context), ScriptExhausted);
  }

  std::string Message(int length) const { return pc.Text(9, 19, length); }
  // The two numbers add up to the 999 slots, as in 3 used and 996 free.
  std::string CountBox() const { return pc.Text(62, 6, 16); }
  // Returns the stored CP437 bytes, so an expected text with umlauts has to go through Cp first;
  // plain ASCII compares directly.
  std::string Cp437Of(int slot) const { return std::string(tables.items[slot].text1.View()); }

  // Items in slots 1..count numbered like their slots, without text records:
  // for the tests that only count slots.
  void OccupyFirstSlots(int count) {
    // Writing an entry directly does not count it, therefore itemCount is set along with the loop.
    // The two must agree, or the free slot search and the count box would tell different stories.
    for (int slot = 1; slot <= count; ++slot) tables.items[slot].number = static_cast<std::uint16_t>(slot);
    tables.itemCount = static_cast<std::uint16_t>(count);
  }

  // Has to stay the first member: the references below bind to its parts, and members are
  // initialized in the order of their declaration.
  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

// ---- new entry ---------------------------------------------------------------

TEST_F(ItemOperationsTest, ANewItemGoesIntoTheLowestFreeSlotWithItsRecordAndTheCountBox) {
  // Slots 1 and 3 are taken, which leaves a gap at 2. An item simply added at the end would land
  // in slot 4 and fail the checks on slot 2.
  f.PutItem(1, 10, "Bier");
  f.PutItem(3, 30, "Wein");
  context.lastKey = kF2;
  Enter("42");
  // The price is typed with a decimal comma and must arrive as 12.5; the form later shows it with
  // a point.
  TypeFields("Gulaschsuppe", "mit Brot", "scharf gewürzt", "12", "12,5");
  pc.Keys({kF2});
  masterdata::NewItem(context);

  const store::ItemEntry& item = tables.items[2];
  EXPECT_EQ(item.number, 42);
  EXPECT_EQ(item.group, 12);
  EXPECT_EQ(Cp437Of(2), "Gulaschsuppe");
  EXPECT_DOUBLE_EQ(item.price, 12.5);
  EXPECT_EQ(item.usageCount, 0);
  const store::ItemText text = f.ItemTextOf(2);
  EXPECT_EQ(text.text2.View(), "mit Brot");
  // Text 3 has an umlaut, so the expected value is converted to the encoding of the record.
  EXPECT_EQ(text.text3.View(), Cp("scharf gewürzt"));
  EXPECT_EQ(f.dir.Read("speisen2.dat").size(), 4u * 132u);  // records 0..3, on disk at once
  EXPECT_EQ(tables.itemCount, 3);
  EXPECT_EQ(CountBox(), "   3   frei: 996");
  EXPECT_EQ(context.lastKey, kF2);
  EXPECT_FALSE(context.duplicateNumberFound);
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_FALSE(f.dir.Exists("tafelino.pro"));
}

TEST_F(ItemOperationsTest, TheFormShowsItsLabelsTheHintAndThenTheQuestion) {
  // With an empty script the operation stops at its very first field, the number, while the hint
  // is still in the message row.
  RunUntilScriptEnds(masterdata::NewItem);
  EXPECT_EQ(Message(67), kFirstHint);
  EXPECT_EQ(pc.Text(9, 12, 7), "Nr:   0");
  EXPECT_EQ(pc.Attr(13, 12), 0x70);  // the number is being typed
  EXPECT_EQ(pc.Text(17, 16, 12), "Warengruppe:");
  EXPECT_EQ(pc.Text(45, 16, 14), "Preis Verkauf:");

  Enter("42");
  TypeFields("Gulaschsuppe", "mit Brot", "", "12", "12,5");
  RunUntilScriptEnds(masterdata::NewItem);
  // The two blanks belong to the check: the question is 65 columns wide and has to wipe the end of
  // the 67 columns of the hint.
  EXPECT_EQ(Message(67), kNewQuestion + "  ");
  EXPECT_EQ(pc.Text(13, 12, 3), " 42");
  EXPECT_EQ(pc.Text(34, 12, 12), "Gulaschsuppe");
  EXPECT_EQ(pc.Text(9, 13, 8), "mit Brot");
  EXPECT_EQ(pc.Text(31, 16, 2), "12");
  EXPECT_EQ(pc.Text(61, 16, 6), " 12.50");
  // Both runs stopped before the question was answered, so filling in the form alone must not
  // store anything.
  EXPECT_EQ(tables.itemCount, 0);
}

// Keys that bring the number field to zero in different ways.
struct ZeroNumberCase {
  const char* name;
  std::vector<KeyCode> keys;
};

class ZeroNumber : public ItemOperationsTest, public ::testing::WithParamInterface<ZeroNumberCase> {};

// Zero as the number is the way out of the form. The entry, the count and the text file are all
// checked, because a record written too early would show in just one of them.
TEST_P(ZeroNumber, LeavesTheEntryWithoutStoringAnything) {
  context.lastKey = kF2;
  Script(pc, GetParam().keys);
  masterdata::NewItem(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.itemCount, 0);
  EXPECT_EQ(tables.items[1], store::ItemEntry{});
  EXPECT_EQ(f.dir.Read("speisen2.dat"), "");
  EXPECT_EQ(context.lastKey, kF2);
  EXPECT_FALSE(context.duplicateNumberFound);
  EXPECT_EQ(pc.BeepCount(), 0);
}

// Escape empties the field without leaving it, so the Enter after it confirms zero instead of 42.
// The last case fills the whole form with 42, A, two empty texts, group 1 and price 3, then
// presses F5: the number is still in the field for the second pass and Escape has to empty it
// there too.
INSTANTIATE_TEST_SUITE_P(NewItem, ZeroNumber,
                         ::testing::Values(ZeroNumberCase{"ZeroTyped", {'0', kEnter}},
                                           ZeroNumberCase{"EnterAtOnce", {kEnter}},
                                           ZeroNumberCase{"EscapeThenEnter", {'4', '2', kEscape, kEnter}},
                                           ZeroNumberCase{"EscapeThenEnterAfterAnF5Pass",
                                                          {'4', '2', kEnter, 'A', kEnter, kEnter, kEnter, '1', kEnter,
                                                           '3', kEnter, kF5, kEscape, kEnter}}),
                         [](const ::testing::TestParamInfo<ZeroNumberCase>& info) { return info.param.name; });

TEST_F(ItemOperationsTest, ANumberThatExistsOpensItsRecordWithoutAskingTheFields) {
  f.PutItem(4, 42, "Pils", 12, 2.5, "frisch gezapft", "0,5 l");
  tables.groups[12] = "Biere";
  context.lastKey = kF2;
  Enter("42");
  masterdata::NewItem(context);  // returns before the fields: the script has none
  // The slot of the existing item, found through its number 42, is handed on in currentSlot;
  // together with duplicateNumberFound this is what lets the item screen open the right record.
  EXPECT_EQ(context.currentSlot, 4);
  EXPECT_TRUE(context.duplicateNumberFound);
  EXPECT_EQ(tables.itemCount, 1);
  EXPECT_EQ(context.lastKey, kF2);

  // On the item screen the record screen follows at once.
  pc.Keys({kF2});
  Enter("42");
  // Here the script ends on the record screen, which waits for its answer, so the shown record can
  // be read.
  RunUntilScriptEnds(masterdata::RunItemScreen);
  EXPECT_EQ(Message(65), kExistingRecord);
  EXPECT_EQ(pc.Text(9, 12, 7), "Nr:  42");
  EXPECT_EQ(pc.Text(34, 12, 4), "Pils");
  EXPECT_EQ(pc.Text(9, 13, 14), "frisch gezapft");
  EXPECT_EQ(pc.Text(9, 14, 5), "0,5 l");
  EXPECT_EQ(pc.Text(17, 16, 16), "Warengruppe:  12");
  EXPECT_EQ(pc.Text(45, 16, 22), "Preis Verkauf:    2.50");
  EXPECT_EQ(pc.Text(16, 17, 34), std::string(34, ' '));  // the group's name is not shown

  // F10 goes back and changes nothing; other keys are ignored.
  const store::ItemEntry before = tables.items[4];
  pc.Keys({'x', kEnter, kEscape, kF4, kF10});
  masterdata::ShowExistingItem(context);
  EXPECT_EQ(tables.items[4], before);
  // The F10 that closed the record is not passed on in lastKey.
  EXPECT_EQ(context.lastKey, kF2);
}

// Three runs with the same start, each going one step further: the open list, the form after the
// list is closed, and the form with a valid group.
TEST_F(ItemOperationsTest, GroupZeroShowsTheGroupListAndAsksAgain) {
  tables.groups[12] = "Biere";
  Enter("42");
  TypeFields("Pils", "", "", "0", "");
  RunUntilScriptEnds(masterdata::NewItem);
  EXPECT_EQ(pc.Text(7, 4, 12), "Warengruppen");
  EXPECT_EQ(pc.Text(42, 22, 22), "35│ Leer- / Textzeilen");
  // The list puts back what it covered. Without a clear screen the next run would save the old
  // list as its background and bring it back, and row 4 would not be blank below.
  context.console().ClearScreen();  // the overlay the aborted run left

  Enter("42");
  TypeFields("Pils", "", "", "0", "");
  pc.Keys({'x'});
  RunUntilScriptEnds(masterdata::NewItem);
  EXPECT_EQ(pc.Text(7, 4, 12), std::string(12, ' '));
  EXPECT_EQ(pc.Text(34, 12, 4), "Pils");
  EXPECT_EQ(pc.Text(17, 16, 16), "Warengruppe:   0");
  EXPECT_EQ(pc.Attr(32, 16), 0x70);  // the group field again

  Enter("42");
  TypeFields("Pils", "", "", "0", "");
  // This key closes the list. If the texts were asked again, the 12 that follows would end up in
  // the first text and the run would stop short of the question.
  pc.Keys({'x'});
  Enter("12");  // the texts are not asked again: the group and the price follow
  Enter("2,5");
  RunUntilScriptEnds(masterdata::NewItem);
  EXPECT_EQ(pc.Text(16, 17, 5), "Biere");
  EXPECT_EQ(Message(65), kNewQuestion);
}

// The first run stops at the question to read the screen, the second answers it to check what is
// stored.
TEST_F(ItemOperationsTest, TheTextLineGroupAsksNoPriceAndBlanksItsLabel) {
  Enter("5");
  TypeFields("- - - - -", "", "", "35", "");
  RunUntilScriptEnds(masterdata::NewItem);
  // The 22 columns from 45 on hold the label and the value of the price, so both have to be gone.
  EXPECT_EQ(pc.Text(45, 16, 22), std::string(22, ' '));
  EXPECT_EQ(Message(65), kNewQuestion);

  Enter("5");
  TypeFields("- - - - -", "", "", "35", "");
  pc.Keys({kF2});  // would be ignored by a price field, and the script would run out
  masterdata::NewItem(context);
  EXPECT_EQ(tables.items[1].group, 35);
  EXPECT_EQ(tables.items[1].price, 0.0);
  EXPECT_EQ(tables.itemCount, 1);
}

// The first run looks at the form right after F5, the second goes on to store.
TEST_F(ItemOperationsTest, F5AsksAgainWithEveryValueKeptAndAnEarlierPriceStaysForTheTextLineGroup) {
  Enter("42");
  TypeFields("Pils", "hell", "", "12", "7,5");
  pc.Keys({kF5});
  RunUntilScriptEnds(masterdata::NewItem);
  EXPECT_EQ(Message(67), Pad("Bitte nochmal eingeben !", 67));
  EXPECT_EQ(pc.Text(13, 12, 3), " 42");
  EXPECT_EQ(pc.Text(34, 12, 4), "Pils");
  EXPECT_EQ(pc.Text(9, 13, 4), "hell");
  EXPECT_EQ(pc.Text(31, 16, 2), "12");
  EXPECT_EQ(pc.Text(61, 16, 6), "  7.50");

  Enter("42");
  TypeFields("Pils", "hell", "", "12", "7,5");
  pc.Keys({kF5});
  // Typing replaces the kept 42 rather than adding to it; otherwise the number would not come out
  // as 43.
  Enter("43");
  TypeFields("", "", "", "35", "");  // Enter keeps each text
  pc.Keys({kF2});
  masterdata::NewItem(context);
  const store::ItemEntry& item = tables.items[1];
  EXPECT_EQ(item.number, 43);
  EXPECT_EQ(Cp437Of(1), "Pils");
  EXPECT_EQ(f.ItemTextOf(1).text2.View(), "hell");
  EXPECT_EQ(item.group, 35);
  // Group 35 asks no price, so the 7.5 of the first pass is still in the form and is stored.
  // Without an earlier price the same group stores 0.
  EXPECT_DOUBLE_EQ(item.price, 7.5);
  EXPECT_EQ(tables.itemCount, 1);
}

TEST_F(ItemOperationsTest, F10CancelsWithItsMessageAndLeavesTheAnsweringKey) {
  context.lastKey = kF2;
  Enter("42");
  TypeFields("Pils", "", "", "12", "2");
  // x and F4 are no answers to the question and are passed over. F10 cancels, and q is the key
  // that acknowledges the message, which is why q is found in lastKey.
  pc.Keys({'x', kF4, kF10, 'q'});
  masterdata::NewItem(context);
  EXPECT_EQ(Message(67), "         ABBRUCH:  Datensatz wurde nicht gespeichert !!!           ");
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(context.lastKey, 'q');
  EXPECT_EQ(tables.itemCount, 0);
  // Slot 1 would have been the lowest free one, so it is the place where a wrongly stored item
  // would show.
  EXPECT_EQ(tables.items[1], store::ItemEntry{});
  EXPECT_EQ(f.dir.Read("speisen2.dat"), "");
}

TEST_F(ItemOperationsTest, AFullMemoryRefusesWithBeepAndLeavesLastKeyZero) {
  // All 999 slots are taken, so the refusal has to come before any field is asked: the script
  // holds no input for the form.
  OccupyFirstSlots(999);
  context.lastKey = kF2;
  pc.Keys({'x'});
  masterdata::NewItem(context);
  EXPECT_EQ(Message(48), kMemoryFull);
  EXPECT_EQ(pc.BeepCount(), 1);
  // Neither the F2 from before nor the x of the script is left in lastKey.
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(tables.itemCount, 999);

  // On the item screen the message leaves the end of the status row and no
  // form is opened.
  pc.Keys({kF2});
  RunUntilScriptEnds(masterdata::RunItemScreen);
  // Read from column 6 to 77: three columns of frame and margin, the message of 48, eight blanks
  // and the 13 columns from ESC to the end. A message padded too far would overwrite the ESC text
  // at column 65.
  EXPECT_EQ(pc.Text(6, 19, 72), "│  " + kMemoryFull + std::string(8, ' ') + "ESC: Menü  ║ ");
  // The place where the form would show its number label.
  EXPECT_EQ(pc.Text(9, 12, 8), std::string(8, ' '));
}

// Slots 1 to 998 are taken, so the only free one is the last of the table. A search that stops one
// slot early would refuse the item.
TEST_F(ItemOperationsTest, The999thItemTakesTheLastSlotAndThenTheMemoryIsFull) {
  OccupyFirstSlots(998);
  // This F2 chooses the new entry on the item screen; the one after the fields answers the form's
  // question. The run ends when the screen waits for its next choice.
  pc.Keys({kF2});
  Enter("999");
  TypeFields("Wein", "", "", "12", "4");
  pc.Keys({kF2});
  RunUntilScriptEnds(masterdata::RunItemScreen);
  EXPECT_EQ(tables.items[999].number, 999);
  EXPECT_EQ(Cp437Of(999), "Wein");
  EXPECT_EQ(tables.itemCount, 999);
  EXPECT_EQ(CountBox(), " 999   frei:   0");
  EXPECT_EQ(pc.Text(6, 19, 72), "│  Speicher belegt          F4: Suchen                     ESC: Menü  ║ ");

  // F2 is still accepted after the memory has filled up, and is answered with the refusal.
  pc.Keys({kF2});
  RunUntilScriptEnds(masterdata::RunItemScreen);
  EXPECT_EQ(Message(48), kMemoryFull);
}

// ---- record screen, change --------------------------------------------------

// Every answer to the refusal but P in a change goes nowhere: nothing is
// changed, and only the change of an item with a price offers P.
struct UsedItemCase {
  const char* name;
  KeyCode key;  // on the record screen: F2 change, F5 delete
  // A byte, so 255 is the highest count a case can use.
  std::uint8_t usageCount;
  // Decides about the offer: group 12 has a price to change, the text line group has none.
  std::uint8_t group;
  KeyCode answer;
  std::string offer;  // after the count
  // A refused change ends with F2 in lastKey, a refused deletion with 0.
  KeyCode lastKeyAfter;
};

class UsedItem : public ItemOperationsTest, public ::testing::WithParamInterface<UsedItemCase> {};

// One key chooses change or deletion, the other answers the refusal. The record, its text and the
// count must all survive, and the answer has to be used up, so it cannot act as a command on the
// next screen.
TEST_P(UsedItem, IsRefusedWithItsCountAndABeep) {
  f.PutItem(3, 42, "Pils", GetParam().group, 2.5, "hell");
  tables.items[3].usageCount = GetParam().usageCount;
  const store::ItemEntry before = tables.items[3];
  context.currentSlot = 3;
  context.lastKey = kF2;
  pc.Keys({GetParam().key, GetParam().answer});
  masterdata::ShowExistingItem(context);
  // Blanks cover the record screen's longer message.
  EXPECT_EQ(Message(66), Pad("Diese Speise ist noch in " + std::to_string(GetParam().usageCount) + " Karten benutzt!" +
                                 GetParam().offer,
                             66));
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.items[3], before);
  EXPECT_EQ(f.ItemTextOf(3).text2.View(), "hell");
  EXPECT_EQ(tables.itemCount, 1);
  EXPECT_EQ(context.lastKey, GetParam().lastKeyAfter);
}

const std::string kPriceOffer = "  P: nur Preis ändern";

// P is tried where it is not offered, in a deletion and on a text line, and j in a deletion, where
// it would confirm if the usual question were asked. None of them may change anything. The word
// Karten stands in the message for a count of 1 as well.
INSTANTIATE_TEST_SUITE_P(
    ItemOperations, UsedItem,
    ::testing::Values(UsedItemCase{"Change", kF2, 1, 12, 'x', kPriceOffer, kF2},
                      UsedItemCase{"Delete", kF5, 1, 12, 'x', "", 0},
                      UsedItemCase{"ChangeOnTwoCards", kF2, 2, 12, 'x', kPriceOffer, kF2},
                      UsedItemCase{"DeleteOnTwoCards", kF5, 2, 12, 'x', "", 0},
                      UsedItemCase{"ChangeOn255Cards", kF2, 255, 12, kEnter, kPriceOffer, kF2},
                      UsedItemCase{"ChangeAnsweredWithEscape", kF2, 2, 12, kEscape, kPriceOffer, kF2},
                      UsedItemCase{"ChangeAnsweredWithF4", kF2, 2, 12, kF4, kPriceOffer, kF2},
                      UsedItemCase{"DeleteAnsweredWithP", kF5, 2, 12, 'P', "", 0},
                      UsedItemCase{"DeleteAnsweredWithJ", kF5, 2, 12, 'j', "", 0},
                      UsedItemCase{"TextLineAnsweredWithP", kF2, 2, store::kTextLineGroup, 'p', "", kF2}),
    [](const ::testing::TestParamInfo<UsedItemCase>& info) { return info.param.name; });

// P after the refusal: the price alone, in its field, stored, logged and
// saved; the text lines, the group and the cards' lines and counts stay.
class PriceOnlyTest : public ItemOperationsTest {
 protected:
  // The count of 2 is set by hand to go with the two cards. The constructor runs after the base
  // class has set up the program, so its references can be used here.
  PriceOnlyTest() {
    f.PutItem(3, 42, "Pils", 12, 2.5, "hell", "0,5 l");
    tables.items[3].usageCount = 2;
    for (int card = 1; card <= 2; ++card) {
      tables.cards[card].title = "Karte";
      tables.cards[card].lineCapacity = 20;
      tables.cards[card].linesUsed = 1;
    }
    context.currentSlot = 3;
    context.lastKey = kF2;
  }
};

// The first run stops inside the price field to show that nothing is stored yet; the second types
// the price and stores it. The log is switched on, since a new price is logged only then.
TEST_F(PriceOnlyTest, PChangesThePriceAloneAndLogsAndSavesIt) {
  tables.settings[store::Setting::changeLogEnabled] = 1;
  const auto cardsBefore = tables.cards;
  const std::string cardFileBefore = f.dir.Read("speisen3.dat");
  // The old entry with the new price: comparing the whole entry catches a change to the number,
  // the group, the text or the usage count.
  store::ItemEntry expected = tables.items[3];
  expected.price = 2.8;

  pc.Keys({kF2, 'P'});
  EXPECT_THROW(masterdata::ShowExistingItem(context), ScriptExhausted);
  EXPECT_EQ(Message(66), Pad("Nur Preis ändern: neuen Preis eingeben, Enter übernimmt", 66));
  EXPECT_EQ(pc.Text(61, 16, 6), "  2.50");
  EXPECT_EQ(pc.Attr(61, 16), 0x70);  // the price field is being edited
  EXPECT_EQ(tables.items[3].price, 2.5);

  // The small p has to work like the capital one above. The typed 2,8 replaces the 2.50 shown in
  // the field.
  pc.Keys({kF2, 'p'}).Type("2,8").Keys({kEnter});
  masterdata::ShowExistingItem(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.items[3], expected);
  EXPECT_EQ(f.ItemTextOf(3).text2.View(), "hell");
  EXPECT_EQ(tables.cards, cardsBefore);
  EXPECT_EQ(f.dir.Read("speisen3.dat"), cardFileBefore);
  EXPECT_EQ(context.lastKey, kF2);
  // The block names the item by number and first text and gives the new price. The other texts and
  // the group are left out, as they cannot change here.
  EXPECT_EQ(f.dir.Read("tafelino.pro"),
            Cp("***** Preisänderung *****\r\n   Nr    : 42\r\n   Text 1: Pils\r\n   Preis :     2.80 DM\r\n"));

  // A second store reads the same directory, so these checks see what reached the disk and not the
  // tables in memory. The price is compared exactly: it must come back from its text form as the
  // same number.
  store::DataStore saved(f.dir.Path());
  store::SetDefaults(saved.tables, {22, 12, 2026});
  ASSERT_EQ(saved.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_EQ(saved.tables.items[3].price, 2.8);
  EXPECT_EQ(saved.tables.items[3].usageCount, 2);
}

// A disk that fills up as the new price is saved: nothing changes on disk
// until the next save, which writes the price.
TEST_F(PriceOnlyTest, AFullDiskKeepsTheOldPriceOnDiskUntilTheNextSave) {
  // Writes a complete header first, so the failed save has an older file that it could damage.
  context.data.SaveTables();
  const std::string headerBefore = f.dir.Read("speisen1.dat");
  testing_support::FullDataDirectory disk(f.dir.Path());
  // Directs file operations to the disk that can fill up, for as long as scope lives. It is
  // declared after disk and is therefore ended before it.
  const base::ScopedFileOperations scope(disk);
  bool headerOld = false;
  // The step runs between two keys: the disk fills up after the 3 is typed and before Enter takes
  // the price, so the save that Enter starts is the one that fails.
  pc.Keys({kF2, 'p'}).Type("3").Then([&] { disk.full = true; }).Keys({kEnter});
  // After the failed save one more key is awaited. The header is read just before Escape is
  // delivered, which shows its state while the program is still waiting.
  pc.Then([&] { headerOld = f.dir.Read("speisen1.dat") == headerBefore; }).Keys({kEscape});

  masterdata::ShowExistingItem(context);

  EXPECT_TRUE(headerOld) << "the failed save changed the header";
  EXPECT_EQ(f.dir.Read("speisen1.dat"), headerBefore);
  EXPECT_EQ(tables.items[3].price, 3.0) << "the price stays in memory";
  disk.full = false;
  context.data.SaveTables();
  // The price 3 as the header file holds it: ten decimals and an exponent, after a space. It can
  // be found only after the second save, when the disk has room again.
  EXPECT_NE(f.dir.Read("speisen1.dat").find(" 3.0000000000E+00"), std::string::npos);
}

TEST_F(PriceOnlyTest, AnUnchangedPriceOrALogSwitchedOffWritesNoLog) {
  const std::string headerBefore = f.dir.Read("speisen1.dat");
  // Enter alone takes the 2.50 as it stands, and the header has to stay the same byte for byte.
  pc.Keys({kF2, 'p', kEnter});
  masterdata::ShowExistingItem(context);
  EXPECT_EQ(tables.items[3].price, 2.5);
  EXPECT_EQ(f.dir.Read("speisen1.dat"), headerBefore);

  // A real change this time, but this test does not switch the log on, so the price changes and no
  // log file appears.
  pc.Keys({kF2, 'p'}).Type("3").Keys({kEnter});
  masterdata::ShowExistingItem(context);
  EXPECT_EQ(tables.items[3].price, 3.0);
  EXPECT_FALSE(f.dir.Exists("tafelino.pro"));
}

TEST_F(ItemOperationsTest, AChangeStoresEverythingButTheNumberAndWritesNoChangeLog) {
  // Switched on so that the missing log at the end means something: a full change writes none,
  // unlike the change of the price alone.
  tables.settings[store::Setting::changeLogEnabled] = 1;
  f.PutItem(2, 7, "Suppe", 12, 4.5, "mit Brot", "");
  context.currentSlot = 2;
  context.lastKey = 'x';
  RunUntilScriptEnds(masterdata::ChangeItem);
  EXPECT_EQ(Message(67), Pad("Sie können nun den Datensatz ändern !", 67));
  // The x from before is cleared when the editing begins, so an old key cannot pass for the answer
  // to the change.
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.Text(34, 12, 5), "Suppe");
  EXPECT_EQ(pc.Attr(34, 12), 0x70);

  // Escape in the first text field does not leave the change: the fields after it are asked as
  // usual.
  pc.Keys({kEscape});
  TypeFields("Brühe", "", "heiß", "13", "5,5");
  RunUntilScriptEnds(masterdata::ChangeItem);
  EXPECT_EQ(Message(67), Pad("F2: Ändern               F4: Übernehmen               F10: Abbruch", 67));

  pc.Keys({kEscape});
  TypeFields("Brühe", "", "heiß", "13", "5,5");
  // x and F5 are passed over at this question; F4 takes the values over and stays in lastKey.
  pc.Keys({'x', kF5, kF4});
  masterdata::ChangeItem(context);
  const store::ItemEntry& item = tables.items[2];
  EXPECT_EQ(item.number, 7);
  EXPECT_EQ(Cp437Of(2), Cp("Brühe"));
  EXPECT_EQ(item.group, 13);
  EXPECT_DOUBLE_EQ(item.price, 5.5);
  const store::ItemText text = f.ItemTextOf(2);
  // Text 2 was passed with Enter alone and keeps its value, whereas the empty text 3 was filled.
  EXPECT_EQ(text.text2.View(), "mit Brot");
  EXPECT_EQ(text.text3.View(), Cp("heiß"));
  EXPECT_EQ(tables.itemCount, 1);
  EXPECT_EQ(context.lastKey, kF4);
  EXPECT_FALSE(f.dir.Exists("tafelino.pro"));
}

// F2 at the question goes back to the first field. The first run stops there to show the edited
// values on the form; the second passes through all fields again and then gives up with F10.
TEST_F(ItemOperationsTest, ChangeF2EditsAgainWithTheValuesKeptAndF10StoresNothing) {
  f.PutItem(2, 7, "Suppe", 12, 4.5, "mit Brot", "");
  const store::ItemEntry before = tables.items[2];
  context.currentSlot = 2;
  TypeFields("Brühe", "", "", "13", "");
  // The Enter keeps the price, for which TypeFields has queued nothing; F2 is then the answer to
  // the question.
  pc.Keys({kEnter, kF2});
  RunUntilScriptEnds(masterdata::ChangeItem);
  EXPECT_EQ(Message(67), Pad("Sie können nun den Datensatz ändern !", 67));
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.Text(34, 12, 5), "Brühe");
  EXPECT_EQ(pc.Text(31, 16, 2), "13");

  TypeFields("Brühe", "", "", "13", "");
  pc.Keys({kEnter, kF2});
  TypeFields("", "", "", "", "");
  pc.Keys({kEnter, kF10});
  masterdata::ChangeItem(context);
  // Two passes of editing work on values of their own: as F10 ends the change, the stored entry is
  // still the one copied at the start.
  EXPECT_EQ(tables.items[2], before);
  EXPECT_EQ(f.ItemTextOf(2).text2.View(), "mit Brot");
  EXPECT_EQ(context.lastKey, kF10);
}

// Group 35 skips the price field, so the 4.5 is neither asked nor set to 0. F4 directly after the
// group proves that the field was skipped.
TEST_F(ItemOperationsTest, ChangingToTheTextLineGroupKeepsTheOldPrice) {
  f.PutItem(1, 7, "Suppe", 12, 4.5);
  context.currentSlot = 1;
  TypeFields("", "", "", "35", "");
  pc.Keys({kF4});  // would be ignored by a price field
  masterdata::ChangeItem(context);
  EXPECT_EQ(tables.items[1].group, 35);
  EXPECT_DOUBLE_EQ(tables.items[1].price, 4.5);
}

// ---- deletion -----------------------------------------------------------------

TEST_F(ItemOperationsTest, ADeletedSlotIsFreedAtOnceAndTakenByTheNextNewItem) {
  // Slots 1 to 10 get the numbers 11 to 20, so a mix-up of slot and number would hit the wrong
  // item: slot 5 holds number 15.
  for (int slot = 1; slot <= 10; ++slot) {
    f.PutItem(slot, static_cast<std::uint16_t>(10 + slot), "Gericht " + std::to_string(slot), 1, 1.0, "zweite");
  }
  context.currentSlot = 5;
  context.lastKey = kF2;
  // Stops at the question, before anything is deleted.
  RunUntilScriptEnds(masterdata::DeleteItem);
  EXPECT_EQ(Message(65), Pad("Datensatz löschen (J/N) ?", 65));
  EXPECT_EQ(context.lastKey, 0);

  // J confirms, and the blank acknowledges the message after the deletion; it is the blank that
  // ends up in lastKey.
  pc.Keys({'J', ' '});
  masterdata::DeleteItem(context);
  // Slot and text record both go back to their empty state. A text left behind could turn up under
  // the next item of the slot.
  EXPECT_EQ(tables.items[5], store::ItemEntry{});
  EXPECT_EQ(f.ItemTextOf(5), store::ItemText{});
  EXPECT_EQ(tables.itemCount, 9);
  EXPECT_EQ(CountBox(), "   9   frei: 990");
  EXPECT_EQ(Message(65), "Datensatz wurde gelöscht !                                <TASTE>");
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(context.lastKey, ' ');

  Enter("77");
  TypeFields("Neu", "", "", "1", "2");
  pc.Keys({kF2});
  masterdata::NewItem(context);
  EXPECT_EQ(tables.items[5].number, 77);
  // Slot 11 is the one after the last item. It has to stay free, since the gap at 5 comes first.
  EXPECT_EQ(tables.items[11].number, 0);
  EXPECT_EQ(tables.itemCount, 10);
}

struct AnswerCase {
  const char* name;
  KeyCode answer;
  bool deleted;
};

class DeletionAnswer : public ItemOperationsTest, public ::testing::WithParamInterface<AnswerCase> {};

// Five keys that must not count as an answer come first, among them y, Escape and F10, which might
// be taken for yes or for a way out. If one of them ended the question, keys would be left in the
// script.
TEST_P(DeletionAnswer, OnlyJOrjDeletesAndOtherKeysAreIgnored) {
  f.PutItem(1, 7, "Suppe");
  context.currentSlot = 1;
  pc.Keys({'x', 'y', kEscape, kEnter, kF10, GetParam().answer});
  // A deletion shows a message that needs one more key; after N the operation returns at once.
  if (GetParam().deleted) pc.Keys({kEnter});
  masterdata::DeleteItem(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(tables.items[1].number, GetParam().deleted ? 0 : 7);
  EXPECT_EQ(tables.itemCount, GetParam().deleted ? 0 : 1);
  EXPECT_EQ(pc.BeepCount(), GetParam().deleted ? 1 : 0);
  // After a deletion this is the Enter that closed the message, otherwise the N or n itself.
  EXPECT_EQ(context.lastKey, GetParam().deleted ? kEnter : GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(ItemOperations, DeletionAnswer,
                         ::testing::Values(AnswerCase{"UpperJ", 'J', true}, AnswerCase{"LowerJ", 'j', true},
                                           AnswerCase{"UpperN", 'N', false}, AnswerCase{"LowerN", 'n', false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

struct ChangeLogCase {
  const char* name;
  // Without a value the test leaves context.currency alone, and the log then shows DM.
  std::optional<std::string> currency;  // the program's own when not given
  std::string priceLine;
};

class ChangeLogTest : public ItemOperationsTest, public ::testing::WithParamInterface<ChangeLogCase> {};

// One item is created and deleted again, so the file must hold both blocks in this order, the
// second added to the first.
TEST_P(ChangeLogTest, GetsNewAndDeletedItemsWhileSwitchedOn) {
  if (GetParam().currency) context.currency = *GetParam().currency;
  tables.settings[store::Setting::changeLogEnabled] = 1;
  Enter("42");
  TypeFields("Pils", "hell", "", "12", "2,5");
  pc.Keys({kF2});
  masterdata::NewItem(context);
  // The new item went into the lowest free slot of empty tables, which is slot 1.
  context.currentSlot = 1;
  pc.Keys({'J', kEnter});
  masterdata::DeleteItem(context);
  // Lines end with CR and LF. The empty third text keeps its line, while a deletion is logged with
  // just the number and the first text.
  EXPECT_EQ(f.dir.Read("tafelino.pro"), Cp("***** Neuanlage *****\r\n"
                                           "   Nr    : 42\r\n"
                                           "   Text 1: Pils\r\n"
                                           "   Text 2: hell\r\n"
                                           "   Text 3: \r\n"
                                           "   Gruppe: 12\r\n" +
                                           GetParam().priceLine +
                                           "\r\n"
                                           "***** Datensatz löschen *****\r\n"
                                           "   Satz  :  42  Pils\r\n"));
}

INSTANTIATE_TEST_SUITE_P(ItemOperations, ChangeLogTest,
                         ::testing::Values(ChangeLogCase{"Default", std::nullopt, "   Preis :     2.50 DM"},
                                           ChangeLogCase{"Euro", "EUR", "   Preis :     2.50 EUR"}),
                         [](const ::testing::TestParamInfo<ChangeLogCase>& info) { return info.param.name; });

}  // namespace

// ---- the marks of an item --------------------------------------------------

// Row 15 of the record shows the item's marks once the data set has marks;
// before, it stays blank as it always was.
TEST_F(ItemOperationsTest, TheRecordShowsTheMarksOnRow15OnceTheDataSetHasMarks) {
  f.PutItem(1, 42, "Pils", 12, 2.5);
  f.PutItem(2, 43, "Bratwurst", 12, 4.5);
  f.PutItem(3, 44, "Salat", 12, 3.5);
  f.PutItem(4, 45, "Vorspeisen", store::kTextLineGroup);
  f.PutItem(5, 46, "Tee", 12, 2.0);
  // F10 closes the record at once, but the screen still shows it, so row 15 can be read after the
  // call.
  const auto shownRow = [&](int slot) {
    pc.Keys({kF10});
    context.currentSlot = slot;
    masterdata::ShowExistingItem(context);
    return pc.Text(9, 15, 65);
  };
  // No item has marks yet, so the row has to be blank and not say that marks are missing.
  EXPECT_EQ(shownRow(1), std::string(65, ' '));

  store::MarkTable& marks = tables.marks;
  // The first mask appears as Zusatzstoffe, counted from 1, the second as Allergene, lettered from
  // A: bits 0 and 6 give A and G, bits 1 and 7 give 2 and 8. The flag after them states that there
  // are no allergens; without it an empty second mask reads as not yet recorded.
  store::ConfirmItemMarks(marks, 1, {0, 1U | (1U << 6), false, {}});        // A, G
  store::ConfirmItemMarks(marks, 2, {(1U << 1) | (1U << 7), 0, true, {}});  // keine; 2, 8
  store::ConfirmItemMarks(marks, 5, {1U << 10, 0, false, {}});              // 11 only
  // Set directly, because ConfirmItemMarks would confirm the marks, and this case needs them
  // unconfirmed. Bit 2 gives the C.
  marks.items[3] = {0, 1U << 2, false, store::ItemMarks::State::kUnconfirmed};
  marks.recorded[3] = {44, std::string_view("Salat Nizza")};
  struct Case {
    int slot;
    std::string row;
  };
  // Slot 4 is a text line and stays blank even now that the data set has marks.
  for (const Case& c : {Case{1, "Allergene: A,G"}, Case{2, "Allergene: keine   Zusatzstoffe: 2,8"},
                        Case{3, "Allergene: C  (nicht bestätigt)"}, Case{4, ""},
                        Case{5, "Allergene: noch nicht erfasst   Zusatzstoffe: 11"}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(shownRow(c.slot), Pad(c.row, 65));
  }
  // The marks of the other items remain, so the data set still has some and the row names the
  // missing record instead of going blank.
  store::RemoveItemMarks(marks, 5);
  EXPECT_EQ(shownRow(5), Pad("Allergene: noch nicht erfasst", 65));
}

// A deleted item's marks go with it, and a new item in its slot starts
// without any, also where another program left an entry in a free slot.
TEST_F(ItemOperationsTest, MarksNeverPassToTheNextItemOfTheSlot) {
  // First the marks have to go with the deleted item, in memory and in the file; then a leftover
  // entry must not reach a new item.
  f.PutItem(1, 11, "Schnitzel", 1, 9.5);
  store::ConfirmItemMarks(tables.marks, 1, {1U << 1, 1U, false, {}});
  context.currentSlot = 1;
  pc.Keys({'J', ' '});
  masterdata::DeleteItem(context);
  EXPECT_EQ(tables.marks.items[1], store::ItemMarks{});
  // The first deletion has to reach the marks file too: the name of the deleted item may not be
  // found in it.
  EXPECT_EQ(f.dir.Read("tafelino.alg").find("Schnitzel"), std::string::npos);

  // Slot 1 is free now, and this puts back an entry for number 11, as if another program had
  // written it. The new item 12 takes this very slot.
  tables.marks.items[1] = {0, 1U, false, store::ItemMarks::State::kUnconfirmed};
  tables.marks.recorded[1] = {11, std::string_view("Schnitzel")};
  Enter("12");
  TypeFields("Forelle", "", "", "1", "12");
  pc.Keys({kF2});
  masterdata::NewItem(context);
  EXPECT_EQ(tables.items[1].number, 12);
  // The new item has to begin with empty marks, or it would show allergen A of the Schnitzel. The
  // recorded number and name must go as well, since they describe the old item.
  EXPECT_EQ(tables.marks.items[1], store::ItemMarks{});
  EXPECT_TRUE(tables.marks.recorded.empty());
}
