// A hang-up on every screen and dialog of the whole program: the run ends
// with 129, and the data it leaves load again with usage counts and line
// accounts that agree with the card records.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "console/keys.h"
#include "store/data_store.h"
#include "support/data_consistency.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kF1;
using console::kF10;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using console::kF7;
using console::kF8;
using console::kF9;
using testing_support::ScriptedMachine;

// The run's exit code is 128 plus the signal's number, here 129.
constexpr int kSignalHangUp = 1;
constexpr int kDailyCard = 0;
constexpr int kLunchCard = 1;

// Slots of the items the data start with.
constexpr int kPils = 1;       // number 7, one print line, on the lunch card
constexpr int kSchnitzel = 2;  // number 8, two print lines, on the lunch card
constexpr int kMenu = 3;       // number 9, three print lines, on the daily card
constexpr int kWater = 4;      // number 10, on no card

// Writes the card's record from the given slots and sets its header and the
// items' usage counts to agree with it.
void PlaceOnCard(testing_support::ProgramFixture& f, int card, std::initializer_list<int> slots) {
  store::Tables& tables = f.context.tables();
  store::CardContent& content = tables.cardContentBuffer;
  // The buffer is shared by all cards, so it is emptied first; otherwise entries of the card
  // written before would stay in this record.
  content = {};
  int line = 0;
  // A printed heading takes two lines of the card. The header's printHeading must therefore be set
  // before this function is called.
  int linesUsed = tables.cards[card].printHeading ? 2 : 0;
  for (const int slot : slots) {
    // Entries start at index 1, in the order of the given slots. This order gives the line numbers
    // that the removal cases type.
    content.itemSlot[++line] = static_cast<std::uint16_t>(slot);
    content.entryDate[line] = 0;
    // The count is added to, not set, because an item can stand on several cards. Calling this
    // twice for the same card would count its items twice.
    ++tables.items[slot].usageCount;
    const store::ItemText text = f.ItemTextOf(slot);
    // An entry takes two lines, and one more for each further text that is not empty: Pils 2,
    // Schnitzel 3, Menü 4. The lunch card comes to 2 + 3 + 2 = 7 with its heading and the daily
    // card to 4, the numbers from which the cases below reckon.
    linesUsed += 2 + !text.text2.Empty() + !text.text3.Empty();
  }
  content.entryCount = static_cast<std::uint8_t>(line);
  tables.cards[card].linesUsed = static_cast<std::uint8_t>(linesUsed);
  // The seek chooses the card's record and must come before the write, which takes its content
  // from the shared buffer.
  f.context.data.SeekCardContent(card);
  f.context.data.WriteCardContent();
}

// The saved data of a program that was used: four items, one on the daily
// card, two on a menu card with a printed heading, a named group.
void SaveStartingData(testing_support::ProgramFixture& f) {
  f.PutItem(kPils, 7, "Pils", 12, 2.5);
  f.PutItem(kSchnitzel, 8, "Schnitzel", 20, 14.8, "mit Pommes frites");
  f.PutItem(kMenu, 9, "Menü", 20, 0.0, "Suppe", "Dessert");
  f.PutItem(kWater, 10, "Wasser", 12, 1.8);
  store::Tables& tables = f.context.tables();
  // The tables hold texts in code page 437, so a name with an umlaut has to be converted from the
  // source's UTF-8.
  tables.groups[12] = base::Utf8ToCp437("Getränke");
  store::CardHeader& lunch = tables.cards[kLunchCard];
  lunch.title = "Mittag";
  lunch.lineCapacity = 20;
  lunch.page = 1;
  lunch.startLine = 1;
  lunch.printHeading = true;
  PlaceOnCard(f, kDailyCard, {kMenu});
  PlaceOnCard(f, kLunchCard, {kSchnitzel, kPils});
  // Saved last, after PlaceOnCard has changed the usage counts and the lines used. The card
  // records themselves are already written by then.
  f.context.data.SaveData();
}

// Whether the UTF-8 text stands on some row of the screen.
bool ScreenShows(const ScriptedMachine& pc, std::string_view text) {
  // The text has to stand within one row, as the rows are searched one by one and not joined.
  for (int row = 1; row <= 25; ++row) {
    if (pc.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// What a fresh store on the directory finds: every count and account
// agrees with the records of the card content file and the item text file.
// Returns the loaded tables for further checks.
store::Tables ExpectConsistentData(const std::filesystem::path& directory) {
  // Reads the files again instead of looking at a running program's tables, so only what reached
  // the disk counts. The checks are EXPECTs because the ASSERT macros cannot be used in a function
  // that returns a value.
  const testing_support::DataSnapshot snapshot = testing_support::ReadDataSnapshot(directory);
  EXPECT_TRUE(snapshot.headerPresent);
  EXPECT_EQ(snapshot.outcome, store::LoadOutcome::kLoaded);
  EXPECT_TRUE(snapshot.disagreements.empty()) << snapshot.disagreements;
  return *snapshot.tables;
}

// The scripts are plain function pointers, so the lambdas in the table cannot capture anything. A
// case without a last member gets nullptr and is checked for consistency only.
struct HangUpCase {
  const char* name;
  // The keys (and printer statuses) that lead to the screen.
  void (*script)(ScriptedMachine& pc);
  // A text that shows the screen is open when the signal arrives.
  const char* shown;
  // What the screen changed before the signal and the saved data keep;
  // nullptr when it changed nothing yet.
  bool (*kept)(const store::Tables& tables) = nullptr;
};

// The keys of the daily card's insertion up to the hit question for "Pils".
void UpToDailyHit(ScriptedMachine& pc) { pc.Keys({kF4, 'e', '1', kEnter}).Type("Pils").Keys({kEnter}); }
// The master-data record form of a new item numbered 50 up to its group.
void UpToNewGroup(ScriptedMachine& pc) {
  // The three F2 lead through the master data menu and the item screen to a new item. The last
  // Enter leaves the third text empty, and the group field is then open.
  pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter}).Type("Neu").Keys({kEnter}).Type("Zwei").Keys({kEnter, kEnter});
}
// The same way in as for a new item, but number 10 exists already, so its record is shown instead
// of an empty form.
void UpToWaterRecord(ScriptedMachine& pc) { pc.Keys({kF2, kF2, kF2}).Type("10").Keys({kEnter}); }
void UpToLunchTitle(ScriptedMachine& pc) { pc.Keys({kF5, 'k', '1', kEnter}); }
void UpToLunchEditor(ScriptedMachine& pc) { pc.Keys({kF5, 's', '1', kEnter}); }

const HangUpCase kCases[] = {
    {"MainMenu", [](ScriptedMachine&) {}, "H A U P T M E N Ü"},
    {"Help", [](ScriptedMachine& pc) { pc.Keys({kF1}); }, "H I L F E"},
    {"Info", [](ScriptedMachine& pc) { pc.Keys({'i'}); }, "P R O G R A M M - Information"},
    {"ExitDialog", [](ScriptedMachine& pc) { pc.Keys({kF10}); }, "Wollen Sie das Programm beenden ?"},
    // Master data.
    {"MasterDataMenu", [](ScriptedMachine& pc) { pc.Keys({kF2}); }, "S T A M M D A T E N"},
    {"ItemScreen",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2});
     },
     "F2: Neuanlage"},
    {"NewItemNumber",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF2});
     },
     "Bei Nummer 980-999"},
    {"NewItemText1",
     [](ScriptedMachine& pc) {
       // The text shown is the same as in the case before, so it cannot tell the two fields apart.
       // That the number was taken is seen from the test's check that no key is left.
       pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter});
     },
     "Bei Nummer 980-999"},
    {"NewItemText2",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter}).Type("Neu").Keys({kEnter});
     },
     "Neu"},
    {"NewItemText3",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter}).Type("Neu").Keys({kEnter}).Type("Zwei").Keys({kEnter});
     },
     "Zwei"},
    {"NewItemGroup", UpToNewGroup, "Warengruppe:"},
    {"NewItemGroupList",
     [](ScriptedMachine& pc) {
       // Enter on the empty group field opens the list of groups, where the group named in the
       // starting data appears.
       UpToNewGroup(pc);
       pc.Keys({kEnter});
     },
     "Getränke"},
    {"NewItemPrice",
     [](ScriptedMachine& pc) {
       UpToNewGroup(pc);
       pc.Type("12").Keys({kEnter});
     },
     "Preis Verkauf:"},
    {"NewItemConfirmation",
     [](ScriptedMachine& pc) {
       UpToNewGroup(pc);
       // All fields are filled, but F2 has not been pressed. The item is not stored yet, so the
       // case names no change to keep.
       pc.Type("12").Keys({kEnter}).Type("3").Keys({kEnter});
     },
     "F2: Alles ok."},
    {"NewItemAbandoned",
     [](ScriptedMachine& pc) {
       UpToNewGroup(pc);
       pc.Type("12").Keys({kEnter}).Type("3").Keys({kEnter, kF10});
     },
     "ABBRUCH:  Datensatz wurde nicht gespeichert"},
    {"NewItemStored",
     [](ScriptedMachine& pc) {
       UpToNewGroup(pc);
       // F2 stores the item in slot 5, the first one free after the four of the starting data, and
       // the count goes from 4 to 5. The change must be on disk although the program is never left
       // in the usual way.
       pc.Type("12").Keys({kEnter}).Type("3").Keys({kEnter, kF2});
     },
     "   5   frei: 994", [](const store::Tables& t) { return t.items[5].number == 50 && t.itemCount == 5; }},
    {"RecordScreen", UpToWaterRecord, "NUMMER BEREITS VORHANDEN"},
    {"Change",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       pc.Keys({kF2});
     },
     "Sie können nun den Datensatz ändern"},
    {"ChangeConfirmation",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       // F2 opens the record for changes, and five Enters pass the three texts, the group and the
       // price unchanged, up to the confirmation.
       pc.Keys({kF2, kEnter, kEnter, kEnter, kEnter, kEnter});
     },
     "F4: Übernehmen"},
    {"ChangeOfAnItemOnACard",
     [](ScriptedMachine& pc) {
       // Number 9 is on the daily card, which is why this change brings up a notice that number 10
       // does not.
       pc.Keys({kF2, kF2, kF2}).Type("9").Keys({kEnter, kF2});
     },
     "Diese Speise ist noch in"},
    {"DeleteQuestion",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       pc.Keys({kF5});
     },
     "Datensatz löschen (J/N) ?"},
    {"Deleted",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       // Water is on no card, so its removal touches no card record: slot 4 has number 0
       // afterwards and three items remain.
       pc.Keys({kF5, 'j'});
     },
     "Datensatz wurde gelöscht",
     [](const store::Tables& t) { return t.items[kWater].number == 0 && t.itemCount == 3; }},
    {"Search",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF4});
     },
     "Geben Sie den Suchbegriff ein"},
    {"SearchHit",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF4}).Type("Pils").Keys({kEnter});
     },
     "F2: Ändern/Löschen"},
    {"SearchWithoutHit",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF2, kF4}).Type("xyz").Keys({kEnter});
     },
     "Kein oder kein weiterer Datensatz gefunden"},
    {"RenamingGroupNumber",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF3});
     },
     "Welche Gruppe wollen Sie ändern"},
    {"RenamingName",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF3, '3', kEnter});
     },
     "Neue Bezeichnung:"},
    // The daily card.
    {"DailyCard", [](ScriptedMachine& pc) { pc.Keys({kF4}); }, "T A G E S - K A R T E"},
    {"DailyCardInsertLine",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'e'});
     },
     "Zeile:"},
    {"DailyCardSearchPrompt",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'e', '1', kEnter});
     },
     "Suchbegriff/nummer:"},
    {"DailyCardHitQuestion", UpToDailyHit, "(o)k  (W)eitersuchen"},
    {"DailyCardAfterInsertion",
     [](ScriptedMachine& pc) {
       UpToDailyHit(pc);
       // Pils was on the lunch card already, so its count goes from 1 to 2. The daily card grows
       // from 4 lines to 6.
       pc.Keys({'o'});
     },
     "Pils",
     [](const store::Tables& t) { return t.items[kPils].usageCount == 2 && t.cards[kDailyCard].linesUsed == 6; }},
    {"DailyCardRemovePrompt",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'l'});
     },
     "Zeilennummer:"},
    {"DailyCardAfterRemoval",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'l', '1', kEnter});
     },
     "T A G E S - K A R T E",
     [](const store::Tables& t) { return t.items[kMenu].usageCount == 0 && t.cards[kDailyCard].linesUsed == 0; }},
    {"DailyCardAfterClearing",
     [](ScriptedMachine& pc) {
       // Clearing asks no question. With one entry on the card it must leave the same counts as
       // removing that entry.
       pc.Keys({kF4, 'g'});
     },
     "T A G E S - K A R T E",
     [](const store::Tables& t) { return t.items[kMenu].usageCount == 0 && t.cards[kDailyCard].linesUsed == 0; }},
    {"DailyCardDate",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'd'});
     },
     "Tagesdatum für den Ausdruck der Tageskarte"},
    // The card directory and the menu cards.
    {"CardDirectory", [](ScriptedMachine& pc) { pc.Keys({kF5}); }, "Kartenüberschrift"},
    {"PropertiesCardNumber",
     [](ScriptedMachine& pc) {
       pc.Keys({kF5, 'k'});
     },
     "Welchen Kartentext wollen Sie ändern"},
    {"PropertiesTitle", UpToLunchTitle, "[ESC] = Karte löschen"},
    {"PropertiesCapacity",
     [](ScriptedMachine& pc) {
       // Each Enter in this and the following cases keeps the value the field already has and goes
       // on to the next one: title, capacity, page, start line, heading.
       UpToLunchTitle(pc);
       pc.Keys({kEnter});
     },
     "Wieviel Zeilen haben auf der Karte Platz"},
    {"PropertiesPage",
     [](ScriptedMachine& pc) {
       UpToLunchTitle(pc);
       pc.Keys({kEnter, kEnter});
     },
     "Auf welche Kartenseite soll gedruckt werden"},
    {"PropertiesStartLine",
     [](ScriptedMachine& pc) {
       UpToLunchTitle(pc);
       pc.Keys({kEnter, kEnter, kEnter});
     },
     "Ab der wievielten Zeile von oben soll gedruckt werden"},
    {"PropertiesHeading",
     [](ScriptedMachine& pc) {
       UpToLunchTitle(pc);
       pc.Keys({kEnter, kEnter, kEnter, kEnter});
     },
     "Soll auf der Karte die Überschrift gedruckt werden (J/N) ?"},
    {"PropertiesAfterDroppingTheHeading",
     [](ScriptedMachine& pc) {
       UpToLunchTitle(pc);
       // Answering 'n' takes the heading's two lines off the account, 7 - 2 = 5, while the entries
       // stay.
       pc.Keys({kEnter, kEnter, kEnter, kEnter, 'n'});
     },
     "Welchen Kartentext wollen Sie ändern",
     [](const store::Tables& t) { return !t.cards[kLunchCard].printHeading && t.cards[kLunchCard].linesUsed == 5; }},
    {"PropertiesNewCard",
     [](ScriptedMachine& pc) {
       // Card 2 is not in use yet. The first Enter after "10" ends the capacity, the next two keep
       // page and start line as offered, and 'j' turns the heading on.
       pc.Keys({kF5, 'k', '2', kEnter}).Type("Abend").Keys({kEnter}).Type("10").Keys({kEnter, kEnter, kEnter, 'j'});
     },
     "Abend",
     [](const store::Tables& t) {
       return t.cards[2].title.Str() == "Abend" && t.cards[2].lineCapacity == 10 && t.cards[2].printHeading;
     }},
    {"CardPagePrompt",
     [](ScriptedMachine& pc) {
       pc.Keys({kF5, 'd'});
     },
     "Welche Seite wollen Sie drucken ?"},
    {"MenuCardChoice",
     [](ScriptedMachine& pc) {
       pc.Keys({kF5, 's'});
     },
     "Welche Speisekarte wollen Sie ändern ?"},
    {"MenuCardEditor", UpToLunchEditor, "Mittag"},
    {"MenuCardSearchPrompt",
     [](ScriptedMachine& pc) {
       UpToLunchEditor(pc);
       pc.Keys({'e', '1', kEnter});
     },
     "Suchbegriff/nummer:"},
    {"MenuCardAfterInsertion",
     [](ScriptedMachine& pc) {
       UpToLunchEditor(pc);
       // Menü now stands on both cards, so its count is 2. Its four lines bring the lunch card
       // from 7 to 11, within the capacity of 20.
       pc.Keys({'e', '1', kEnter}).Type("Menü").Keys({kEnter, 'o'});
     },
     "Menü",
     [](const store::Tables& t) { return t.items[kMenu].usageCount == 2 && t.cards[kLunchCard].linesUsed == 11; }},
    {"MenuCardAfterRemoval",
     [](ScriptedMachine& pc) {
       UpToLunchEditor(pc);
       pc.Keys({'l', '2', kEnter});
     },
     "Mittag",
     [](const store::Tables& t) { return t.items[kPils].usageCount == 0 && t.cards[kLunchCard].linesUsed == 5; }},
    {"MenuCardAfterTheHeadingSwitch",
     [](ScriptedMachine& pc) {
       UpToLunchEditor(pc);
       // The umlaut is sent with Type because it takes two bytes in UTF-8 and does not fit a
       // single character literal. The switch must change the account just as the properties form
       // does, from 7 to 5.
       pc.Type("ü");
     },
     "Überschrift wird nicht gedruckt",
     [](const store::Tables& t) { return !t.cards[kLunchCard].printHeading && t.cards[kLunchCard].linesUsed == 5; }},
    {"MenuCardChoiceAfterTheEditor",
     [](ScriptedMachine& pc) {
       UpToLunchEditor(pc);
       pc.Keys({'l', '1', kEnter, kEnter});
     },
     "Welche Speisekarte wollen Sie ändern ?",
     [](const store::Tables& t) { return t.items[kSchnitzel].usageCount == 0 && t.cards[kLunchCard].linesUsed == 4; }},
    // Lists and the printer.
    {"ListPrintMenu", [](ScriptedMachine& pc) { pc.Keys({kF7}); }, "L I S T E N D R U C K"},
    {"ListPrintGroupField",
     [](ScriptedMachine& pc) {
       pc.Keys({kF7, kF3});
     },
     "Ausdruck Gruppe:"},
    {"PrinterErrorDialog",
     [](ScriptedMachine& pc) {
       // The printer status is scripted ahead of the keys, so that printing the item list with F2
       // meets it and opens the error dialog.
       pc.PrinterStatuses({48}).Keys({kF7, kF2});
     },
     "kein Drucker vorhanden !"},
    // Settings and backup.
    {"SettingsScreen", [](ScriptedMachine& pc) { pc.Keys({kF9}); }, "Drücken Sie den gewünschten Kennbuchstaben"},
    {"SettingsNumberField",
     [](ScriptedMachine& pc) {
       // The settings screen stays visible around its open field, so the text shown is the
       // screen's own; the same holds for the path field.
       pc.Keys({kF9, 'c'});
     },
     "Drücken Sie den gewünschten Kennbuchstaben"},
    {"SettingsPathField",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, 's'});
     },
     "Drücken Sie den gewünschten Kennbuchstaben"},
    {"SettingsAfterAToggle",
     [](ScriptedMachine& pc) {
       // The switch has to be on disk although the settings screen is still open when the signal
       // arrives.
       pc.Keys({kF9, 'v'});
     },
     "Drücken Sie den gewünschten Kennbuchstaben",
     [](const store::Tables& t) { return t.settings[store::Setting::showEntryDates] == 1; }},
    {"PrinterParameters",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, kF2});
     },
     "Druckerparameter"},
    {"PrinterParametersName",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, kF2, 'a'});
     },
     "Druckername:"},
    {"PrinterParametersCodes",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, kF2, 'b'});
     },
     "Einschalten:"},
    {"BackupDrive", [](ScriptedMachine& pc) { pc.Keys({kF8}); }, "Bitte Laufwerk A/B angeben:"},
    {"BackupDisk",
     [](ScriptedMachine& pc) {
       pc.Keys({kF8, 'a'});
     },
     "Diskette in Laufw. A einlegen"},
    {"BackupDone",
     [](ScriptedMachine& pc) {
       // The signal arrives while the finished backup waits for a key, and the date of the backup
       // must be saved by then.
       pc.Keys({kF8, 'a', kEnter});
     },
     "---Taste-drücken---", [](const store::Tables& t) { return t.lastBackupDate != 0; }},
};

// GoogleTest finds this function by the type's namespace and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const HangUpCase& hangUpCase, std::ostream* out) { *out << hangUpCase.name; }

class HangUpTest : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUpTest, EndsWith129AndLeavesCountsThatAgreeWithTheCards) {
  testing_support::ProgramFixture f;
  SaveStartingData(f);
  // Checks the starting data first, so that a disagreement found after the run comes from the run
  // and not from the setup above.
  ExpectConsistentData(f.dir.Path());

  ScriptedMachine pc;
  GetParam().script(pc);
  // Queued behind the case's keys, so it arrives when the program waits for input on the screen to
  // which they led.
  pc.Signal(kSignalHangUp);
  EXPECT_EQ(app::RunProgram(pc.machine, 0, f.dir.Path()).exitCode, 128 + kSignalHangUp);
  // Shows that every key was read before the hang-up; otherwise the case would have tested an
  // earlier screen.
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_TRUE(ScreenShows(pc, GetParam().shown)) << "not on the screen: " << GetParam().shown;
  const store::Tables after = ExpectConsistentData(f.dir.Path());
  if (GetParam().kept != nullptr) {
    // Agreement alone is not enough: data that lost the whole change would agree as well, so the
    // case's own check looks for the change itself.
    EXPECT_TRUE(GetParam().kept(after)) << "the change was lost";
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EveryScreen, HangUpTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HangUpCase>& info) { return info.param.name; });

}  // namespace
