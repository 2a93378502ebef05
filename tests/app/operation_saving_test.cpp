// The program killed at some moment, here the key script running out, which
// ends it without any save: every operation completed before that is in the
// data files already; one still open has changed nothing on disk.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "console/calendar.h"
#include "console/keys.h"
#include "store/data_store.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using console::kF8;
using console::kF9;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;

// These are slots in the items table, not the numbers a user types: Pils sits in slot 1 and is
// found under number 7, water in slot 2 under number 10.
constexpr int kPils = 1;   // number 7
constexpr int kWater = 2;  // number 10
constexpr int kLunchCard = 1;

// Gives the cases their common start: two items and one titled card on disk. The program under
// test then reads the directory for itself; it is not handed these tables.
void SaveStartingData(testing_support::ProgramFixture& f) {
  f.PutItem(kPils, 7, "Pils", 12, 2.5);
  f.PutItem(kWater, 10, "Wasser", 12, 1.8);
  store::CardHeader& lunch = f.context.tables().cards[kLunchCard];
  lunch.title = "Mittag";
  lunch.lineCapacity = 20;
  lunch.page = 1;
  lunch.startLine = 1;
  // Files() sees the disk alone, so the tables must be written before a test takes its snapshot.
  f.context.data.SaveData();
}

// Names and bytes together: comparing two of these maps finds a changed byte, a missing file and
// an added one, hidden temporaries included.
std::map<std::string, std::string> Files(const testing_support::TempDirectory& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.FileNames()) files[name] = dir.Read(name);
  return files;
}

// Reads the directory through a fresh DataStore, so a predicate judges what was saved and nothing
// left in memory. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
store::Tables LoadedTables(const std::filesystem::path& directory) {
  store::DataStore data(directory);
  store::SetDefaults(data.tables, {22, 12, 2026});
  EXPECT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
  return data.tables;
}

// Finds the item by its number 10 and stops on its record, from where one case changes it and
// another deletes it.
void UpToWaterRecord(ScriptedMachine& pc) { pc.Keys({kF2, kF2, kF2}).Type("10").Keys({kEnter}); }
// Stops one key short of storing the item: ItemStored adds F2, while NewItemBeforeItsConfirmation
// uses the script as it is and expects untouched files.
void UpToNewItemPrice(ScriptedMachine& pc) {
  pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter}).Type("Neu").Keys({kEnter, kEnter, kEnter}).Type("12");
  pc.Keys({kEnter}).Type("3").Keys({kEnter});
}
// Leaves the line editor open with one item inserted on card 1. A further Enter leaves the editor
// and completes the operation.
void UpToPilsOnTheLunchCard(ScriptedMachine& pc) {
  pc.Keys({kF5, 's', '1', kEnter, 'e', '1', kEnter}).Type("Pils").Keys({kEnter, 'o'});
}

// A script ends where the program is to die. Both members are plain function pointers, so the
// lambdas in the table cannot capture anything.
struct KillCase {
  const char* name;
  void (*script)(ScriptedMachine& pc);
  // What the completed operation left in the files; nullptr for an
  // operation still open, which must have left every file as it was.
  bool (*saved)(const store::Tables& tables) = nullptr;
};

// GoogleTest prints a failing parameter with this operator; without it the message would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KillCase& killCase) { return out << killCase.name; }

// Several cases come in pairs that differ by the last key, such as SettingsLeft and SettingsOpen
// with and without Escape. That key is what separates saved from unsaved.
const KillCase kCases[] = {
    {"ItemStored",
     [](ScriptedMachine& pc) {
       UpToNewItemPrice(pc);
       pc.Keys({kF2});
     },
     [](const store::Tables& t) {
       // Slots 1 and 2 are taken by the starting data, so the new item lands in slot 3 and the
       // count rises from 2 to 3.
       return t.items[3].number == 50 && t.items[3].text1.Str() == "Neu" && t.itemCount == 3;
     }},
    {"ItemChanged",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       // Escape empties the first text, the Enters pass through the fields, and F4 confirms. The
       // record keeps its number 10 and loses the text.
       pc.Keys({kF2, kEscape, kEnter, kEnter, kEnter, kEnter, kEnter, kF4});
     },
     [](const store::Tables& t) { return t.items[kWater].number == 10 && t.items[kWater].text1.Empty(); }},
    {"ItemDeleted",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       pc.Keys({kF5, 'j'});
     },
     [](const store::Tables& t) { return t.items[kWater].number == 0 && t.itemCount == 1; }},
    {"GroupRenamed",
     [](ScriptedMachine& pc) {
       pc.Keys({kF2, kF3, '3', kEnter}).Type("Suppen").Keys({kEnter});
     },
     [](const store::Tables& t) { return t.groups[3].Str() == "Suppen"; }},
    {"MenuCardEditorLeft",
     [](ScriptedMachine& pc) {
       UpToPilsOnTheLunchCard(pc);
       pc.Keys({kEnter});
     },
     [](const store::Tables& t) { return t.items[kPils].usageCount == 1 && t.cards[kLunchCard].linesUsed == 2; }},
    {"DailyCardLeft",
     [](ScriptedMachine& pc) {
       pc.Keys({kF4, 'e', '1', kEnter}).Type("Pils").Keys({kEnter, 'o', kEnter});
     },
     [](const store::Tables& t) { return t.items[kPils].usageCount == 1 && t.cards[0].linesUsed == 2; }},
    {"CardPropertiesChanged",
     [](ScriptedMachine& pc) {
       // Card 2 is not in the starting data. The answer 'j' completes the change although the
       // directory itself is still open when the keys run out.
       pc.Keys({kF5, 'k', '2', kEnter}).Type("Abend").Keys({kEnter}).Type("10").Keys({kEnter, kEnter, kEnter, 'j'});
     },
     [](const store::Tables& t) { return t.cards[2].title.Str() == "Abend" && t.cards[2].printHeading; }},
    {"SettingsLeft",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, 'v', kEscape});
     },
     [](const store::Tables& t) { return t.settings[store::Setting::showEntryDates] == 1; }},
    {"PrinterParametersLeft",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, kF2, 'a', kEscape}).Type("Epson").Keys({kEnter, kEscape});
     },
     [](const store::Tables& t) { return t.printer.printerName.Str() == "Epson"; }},
    {"BackupDone",
     [](ScriptedMachine& pc) {
       pc.Keys({kF8, 'a', kEnter});
     },
     [](const store::Tables& t) { return t.lastBackupDate == console::DateToDayNumber(22, 12, 2026); }},
    // Still open when the program ends: nothing of them is on disk.
    {"Start", [](ScriptedMachine&) {}},
    {"NewItemBeforeItsConfirmation", UpToNewItemPrice},
    {"ChangeBeforeItsConfirmation",
     [](ScriptedMachine& pc) {
       UpToWaterRecord(pc);
       pc.Keys({kF2, kEscape, kEnter, kEnter, kEnter, kEnter, kEnter});
     }},
    {"MenuCardEditorOpen", UpToPilsOnTheLunchCard},
    {"SettingsOpen",
     [](ScriptedMachine& pc) {
       pc.Keys({kF9, 'v'});
     }},
};

class OperationSavingTest : public testing::TestWithParam<KillCase> {};

TEST_P(OperationSavingTest, CompletedOperationsAreOnDiskAndOpenOnesLeaveItAsItWas) {
  testing_support::ProgramFixture f;
  SaveStartingData(f);
  const auto before = Files(f.dir);

  ScriptedMachine pc;
  GetParam().script(pc);
  // The exception is required: a script that let the program end in the ordinary way would fail
  // here, since that end might save by itself.
  EXPECT_THROW(app::RunProgram(pc.machine, 0, f.dir.Path()), ScriptExhausted);

  if (GetParam().saved == nullptr) {
    EXPECT_EQ(Files(f.dir), before);
  } else {
    // Guards against a predicate that the starting data would already meet: something on disk must
    // have changed as well.
    EXPECT_NE(Files(f.dir), before);
    EXPECT_TRUE(GetParam().saved(LoadedTables(f.dir.Path()))) << "the completed operation is not on disk";
  }
}

// A run killed in the middle of a save leaves the temporary of a file; the
// next start, holding the directory's lock, removes such leftovers and
// nothing else.
TEST(LeftoverTemporaries, AreRemovedByTheNextStart) {
  testing_support::ProgramFixture f;
  SaveStartingData(f);
  // The form that is removed: a dot, the name of a data file, another dot and six characters.
  for (const char* leftover : {".speisen1.dat.a1B2c3", ".tafelino.set.XyZ789", ".tafelino.dru.000000"}) {
    f.dir.Write(leftover, "halb");
  }
  // Near misses of that form: seven characters at the end, another file's name, another pattern
  // altogether, and no leading dot.
  const std::vector<std::string> kept = {".speisen1.dat.toolong", ".speisen2.dat.a1B2c3", ".ausdruck-1-1.tmp",
                                         "speisen1.dat.a1B2c3"};
  for (const std::string& other : kept) f.dir.Write(other, "fremd");
  // The expected end state is the full directory less the three leftovers, so the comparison also
  // catches a start that rewrites a data file.
  auto before = Files(f.dir);
  for (const char* leftover : {".speisen1.dat.a1B2c3", ".tafelino.set.XyZ789", ".tafelino.dru.000000"}) {
    before.erase(leftover);
  }

  ScriptedMachine pc;
  // With no keys scripted the program stops at its first wait for one; the removal must have
  // happened by then.
  EXPECT_THROW(app::RunProgram(pc.machine, 0, f.dir.Path()), ScriptExhausted);

  EXPECT_EQ(Files(f.dir), before);
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Operations, OperationSavingTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
