// The master-data menu over the main menu, the group renaming, and the keys
// the item screen hands back to the menu.
#include "masterdata/master_data_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "masterdata/group_list.h"
#include "masterdata/group_renaming.h"
#include "masterdata/masterdata_test_screens.h"
#include "screen_base/main_menu_drawing.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Cp;
using testing_support::Utf8;

using console::kEnter;
using console::kEscape;
using console::kF1;
using console::kF10;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectedGroupList;
using masterdata_tests::ExpectRows;
using masterdata_tests::FillWithPattern;
using masterdata_tests::MainMenuRows11To20;
using masterdata_tests::MasterDataMenuRows;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using masterdata_tests::TakeSnapshot;
using testing_support::ProgramFixture;
using testing_support::ScriptedMachine;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

// The master-data menu is run over a drawn main menu, first alone, then with the group renaming
// and the item screen opened from it, and at the end inside the whole program. What ties these
// together is lastKey: the menu reads its own keys into it, the renaming clears it, and the item
// screen can come back with a key left there that the menu then acts on. So the tests check three
// things after a script: the picture, lastKey, and whether the menu returned or was still waiting.
// Names are stored in code page 437, while the expected rows are UTF-8.
class MasterDataMenu : public ::testing::Test {
 protected:
  void SetUp() override { screen_base::DrawMainMenu(f.context); }
  void RunUntilScriptEnds() { EXPECT_THROW(masterdata::RunMasterDataMenu(f.context), ScriptExhausted); }
  ProgramFixture f;
};

TEST_F(MasterDataMenu, TheBoxStandsOverTheMainMenu) {
  // Rows 10 and 21 border on the box, which fills rows 11 to 20; they are read beforehand to show
  // that it does not spill over.
  const std::string row10 = f.pc.Row(10);
  const std::string row21 = f.pc.Row(21);
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, MasterDataMenuRows());
  EXPECT_EQ(f.pc.Row(10), row10);
  EXPECT_EQ(f.pc.Row(21), row21);
  EXPECT_EQ(f.pc.Attr(40, 12), 0x07);
}

class MasterDataMenuLeave : public MasterDataMenu, public ::testing::WithParamInterface<console::KeyCode> {};

TEST_P(MasterDataMenuLeave, EndsWithLastKeyZeroAndTheMainMenuDrawnAgain) {
  f.pc.Keys({GetParam()});
  FillWithPattern(f.context);  // the main menu must be drawn, not given back
  masterdata::RunMasterDataMenu(f.context);
  EXPECT_EQ(f.context.lastKey, 0);
  // Row 5 lies outside the box and held the pattern a moment ago, so the title shows that the
  // whole main menu was drawn, not just the rows under the box.
  EXPECT_EQ(f.pc.Text(1, 5, 57), "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║");
  ExpectRows(f.pc, 11, MainMenuRows11To20());
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, MasterDataMenuLeave, ::testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

TEST_F(MasterDataMenu, OtherKeysLeaveTheBoxAndAreKeptInLastKey) {
  f.pc.Keys({'x', kF4, kF10, kF1, kF5});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, MasterDataMenuRows());
  // Unlike the item screen, this menu reads into lastKey, so the last key it ignored is still
  // there.
  EXPECT_EQ(f.context.lastKey, kF5);
}

TEST_F(MasterDataMenu, F2OpensTheItemScreen) {
  f.pc.Keys({kF2});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Text(6, 19, 72), "│  F2: Neuanlage            F4: Suchen                     ESC: Menü  ║ ");
}

// ---- the renaming ---------------------------------------------------------

const std::map<int, std::string> kListed = {{1, "Vorspeisen"}, {5, "Suppen"}, {18, "Getränke"}};

// Rows 4..24 of the renaming: the list without its fixed line, the
// separator, the prompt row and the bottom edge.
std::vector<std::string> ExpectedRenaming(const std::map<int, std::string>& names, const std::string& promptRow) {
  std::vector<std::string> rows = ExpectedGroupList(names);
  rows.resize(18);  // rows 4..21
  // The ┴ signs close the vertical lines of both list columns, since the prompt row below has
  // none. 4 + 35 + 5 + 35 + 1 gives the 80 columns.
  rows.push_back("├──┴" + Rep("─", 35) + "┴┴──┴" + Rep("─", 35) + "╢");
  rows.push_back(promptRow);
  rows.push_back("╘" + Rep("═", 78) + "╝");
  return rows;
}

// The field starts out as " 0" at columns 40 and 41. This is why Enter alone means number 0, and 0
// ends the renaming.
const std::string kNumberPrompt =
    "│    Welche Gruppe wollen Sie ändern:  " + std::string(" 0") + Blanks(22) + "ENTER = Ende    ║";

class GroupRenaming : public MasterDataMenu {
 protected:
  void SetUp() override {
    MasterDataMenu::SetUp();
    // Names go into the tables in code page 437, so "Getränke" must be converted before it is
    // stored.
    for (const auto& [group, name] : kListed) f.context.tables().groups[group] = Cp(name);
  }
};

TEST_F(GroupRenaming, F3ShowsTheFrameTheNamesAndAsksTheNumber) {
  f.pc.Keys({kF3});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 4, ExpectedRenaming(kListed, kNumberPrompt));
  EXPECT_EQ(f.pc.Attr(40, 23), 0x70);  // the number field is being edited
  EXPECT_EQ(f.pc.Attr(41, 23), 0x70);
  EXPECT_EQ(f.pc.Attr(42, 23), 0x07);
}

TEST_F(GroupRenaming, TheNameIsEditedInPlaceOfTheNumberPrompt) {
  f.pc.Keys({kF3, '5', kEnter, 'F'});
  RunUntilScriptEnds();
  // The name field opens with the old name and the cursor on its first character: "F" replaces the
  // "S" of "Suppen" and the rest stays.
  EXPECT_EQ(f.pc.Row(23), "│    Neue Bezeichnung: " + Pad("Fuppen", 34) + Blanks(22) + "║");
  EXPECT_EQ(f.pc.Attr(24, 23), 0x70);
  // The field is 34 columns wide, from 24 to 57, the same width as a name in the list.
  EXPECT_EQ(f.pc.Attr(57, 23), 0x70);
  EXPECT_EQ(f.pc.Attr(58, 23), 0x07);
}

TEST_F(GroupRenaming, AfterANameTheListShowsItAndTheNumberIsAskedAgain) {
  f.pc.Keys({kF3, '5', kEnter}).Type("Fisch").Keys({kEnter});
  RunUntilScriptEnds();
  std::map<int, std::string> names = kListed;
  // Five letters over the six of "Suppen" leave the last "n" standing. To replace a name
  // completely, Escape has to empty the field first.
  names[5] = "Fischn";  // typing overwrites
  ExpectRows(f.pc, 4, ExpectedRenaming(names, kNumberPrompt));
}

struct RenameCase {
  const char* name;
  // Keys are given as they reach the machine, so text with umlauts has to be in code page 437
  // already.
  std::vector<console::KeyCode> keys;  // after them, Enter ends the renaming
  std::map<int, std::string> changed;  // groups whose names differ afterwards
};

class GroupRenamingCases : public GroupRenaming, public ::testing::WithParamInterface<RenameCase> {};

// Each case ends with number 0; the renaming then gives back rows 4..24 as
// they were and leaves lastKey 0.
TEST_P(GroupRenamingCases, ChangesOnlyTheNamesAskedFor) {
  store::Tables& tables = f.context.tables();
  // The prompt refuses 68, so a name can get there only by direct assignment.
  tables.groups[68] = "Gruppe 68";
  auto expected = tables.groups;
  // The expectation starts from the names as they stand and takes on just the changes of this
  // case, so a name altered by mistake in some other group shows too.
  for (const auto& [group, name] : GetParam().changed) expected[group] = Cp(name);
  FillWithPattern(f.context);
  // The snapshot comes after the pattern and before the renaming. As neighbouring cells differ, a
  // saved area put back one column off would be noticed.
  const auto before = TakeSnapshot(f.pc);
  for (const console::KeyCode key : GetParam().keys) f.pc.Keys({key});
  // Accepts the 0 in the number field. The full-width case has no Enter of its own: its 34
  // characters fill the name field, which ends the entry, and this Enter still goes to the number
  // prompt.
  f.pc.Keys({kEnter});
  // The key that opens the renaming from the menu. Seeing 0 afterwards proves that it was cleared
  // and was not 0 from the start.
  f.context.lastKey = kF3;

  masterdata::RenameGroups(f.context);

  // With no key left over, the renaming did not end before the last prompt.
  EXPECT_EQ(f.pc.KeysLeft(), 0u);
  for (int group = 1; group <= store::kGroupCount; ++group) {
    EXPECT_EQ(Utf8(tables.groups[group].View()), Utf8(expected[group].View())) << "group " << group;
  }
  EXPECT_EQ(f.context.lastKey, 0);
  EXPECT_TRUE(TakeSnapshot(f.pc) == before);
}

std::vector<console::KeyCode> Typed(std::string_view utf8) {
  std::vector<console::KeyCode> keys;
  // The cast goes through unsigned char because "ü" is byte 129 in code page 437 and would turn
  // negative where char is signed.
  for (const char c : Cp(std::string(utf8))) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

// Lets a case mix single keys in braces with typed text; the parts are kept in the order given.
std::vector<console::KeyCode> Join(std::initializer_list<std::vector<console::KeyCode>> parts) {
  std::vector<console::KeyCode> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// A refused number leads back to the number prompt, where letters do
// nothing; accepted, the X would land in the name field instead.
INSTANTIATE_TEST_SUITE_P(
    Renaming, GroupRenamingCases,
    ::testing::Values(
        RenameCase{"enterAtOnce", {}, {}},
        RenameCase{
            "unnamedGroupGetsAName", Join({{'7', kEnter}, Typed("Fischgerichte"), {kEnter}}), {{7, "Fischgerichte"}}},
        RenameCase{"escEmptiesTheName", {'5', kEnter, kEscape, kEnter}, {{5, ""}}},
        RenameCase{"umlautsAndFullWidth",
                   Join({{'1', kEnter, kEscape}, Typed("Hauptgerichte vom Grill und Spieße")}),
                   {{1, "Hauptgerichte vom Grill und Spieße"}}},
        RenameCase{"groupsOutsideTheListByNumber",
                   Join({{'3', '6', kEnter}, Typed("Extras"), {kEnter, '6', '7', kEnter}, Typed("Letzte"), {kEnter}}),
                   {{36, "Extras"}, {67, "Letzte"}}},
        RenameCase{"textLineGroup",
                   Join({{'3', '5', kEnter, kEscape}, Typed("Tagesangebot"), {kEnter}}),
                   {{35, "Tagesangebot"}}},
        RenameCase{"68IsRefused", {'6', '8', kEnter, 'X'}, {}}, RenameCase{"99IsRefused", {'9', '9', kEnter, 'X'}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupRenaming, ARenamedTextLineGroupShowsInThePreviewButNotInTheList) {
  // Escape empties the field for group 35 before the new name is typed. The first Enter at the end
  // stores it, and the second takes number 0 and ends the renaming.
  f.pc.Keys({'3', '5', kEnter, kEscape}).Type("Tagesangebot").Keys({kEnter, kEnter});
  masterdata::RenameGroups(f.context);
  masterdata::ShowGroupChoice(f.context, 35);
  EXPECT_EQ(f.pc.Text(16, 17, 34), Pad("Tagesangebot", 34));
  // With group 0 the choice waits for a key, so the script runs out with the list on the screen;
  // with group 35 above, it returned by itself.
  EXPECT_THROW(masterdata::ShowGroupChoice(f.context, 0), ScriptExhausted);
  // The line for 35 is fixed text in the list and must not pick up the new name.
  EXPECT_EQ(f.pc.Row(22), "│░░│" + Rep("░", 35) + "││35│ " + Pad("Leer- / Textzeilen", 34) + "║");
}

TEST(GroupRenamingInTheProgram, ANewNameIsSavedAtTheEndAndListedInTheNextRun) {
  TempDirectory dir;
  {
    ScriptedMachine pc;
    // F2 opens the master-data menu and F3 the renaming. After the name, Enter ends the renaming,
    // Escape leaves the menu, and F10 with "J" ends the program, so the name has to be saved on
    // that way out.
    pc.Keys({kF2, kF3, '4', kEnter}).Type("Nudelgerichte").Keys({kEnter, kEnter, kEscape, kF10, 'J'});
    EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  }
  ScriptedMachine pc;
  pc.Keys({kF2, kF3});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  // Group 1 stands on row 5, so group 4 is on row 8, next to group 21 (4 + 17) in the right half.
  EXPECT_EQ(pc.Row(8), "│ 4│ " + Pad("Nudelgerichte", 34) + "││21│ " + Blanks(34) + "║");
}

// ---- keys handed back by the item screen ----------------------------------

// A search without a hit ends with a message whose key stays in lastKey;
// ESC then leaves the item screen, and the menu tests that key.
struct HandOverCase {
  const char* name;
  // The key pressed at the message that no item was found, not the one that leaves the item
  // screen.
  console::KeyCode answer;
  // Where the user ends up once Escape has closed the item screen.
  enum Lands { kMainMenu, kMenuBox, kRenaming } lands;
};

class KeyHandOver : public MasterDataMenu, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(KeyHandOver, TheKeyThatAnsweredTheSearchActsInTheMenu) {
  const HandOverCase& c = GetParam();
  f.PutItem(1, 7, "Tomatensuppe");
  // F2 opens the item screen and F4 the search; "Braten" matches nothing, c.answer answers the
  // message, and Escape leaves the item screen. That Escape does not reach lastKey, so the menu
  // finds the answer there.
  f.pc.Keys({kF2, kF4}).Type("Braten").Keys({kEnter, c.answer, kEscape});
  switch (c.lands) {
    case HandOverCase::kMainMenu:
      // No exception is expected here: the handed-over key alone ends the menu, without another
      // key being read.
      masterdata::RunMasterDataMenu(f.context);
      EXPECT_EQ(f.context.lastKey, 0);
      ExpectRows(f.pc, 11, MainMenuRows11To20());
      break;
    case HandOverCase::kMenuBox:
      RunUntilScriptEnds();
      ExpectRows(f.pc, 11, MasterDataMenuRows());
      break;
    case HandOverCase::kRenaming:
      RunUntilScriptEnds();
      // This fixture names no groups, so the list is expected with empty names.
      ExpectRows(f.pc, 4, ExpectedRenaming({}, kNumberPrompt));
      break;
  }
}

// Enter and Escape act just as if pressed in the menu, and F3 opens the renaming. F2 does not open
// the item screen a second time: like a blank, it leads back to the waiting box.
INSTANTIATE_TEST_SUITE_P(Answers, KeyHandOver,
                         ::testing::Values(HandOverCase{"enter", kEnter, HandOverCase::kMainMenu},
                                           HandOverCase{"escape", kEscape, HandOverCase::kMainMenu},
                                           HandOverCase{"blank", ' ', HandOverCase::kMenuBox},
                                           HandOverCase{"f2", kF2, HandOverCase::kMenuBox},
                                           HandOverCase{"f3", kF3, HandOverCase::kRenaming}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterDataMenu, AfterTheRenamingOpenedByAHandedOverKeyTheBoxComesBack) {
  // F3 answers the message and opens the renaming once Escape has left the item screen; the last
  // Enter takes number 0 there. The renaming leaves lastKey at 0, so the menu has nothing more to
  // act on and waits.
  f.pc.Keys({kF2, kF4}).Type("Braten").Keys({kEnter, kF3, kEscape, kEnter});
  RunUntilScriptEnds();
  ExpectRows(f.pc, 11, MasterDataMenuRows());
  EXPECT_EQ(f.context.lastKey, 0);
}

// The deletion's closing message answered with Enter, then ESC on the item
// screen: straight back to the main menu; answered with a blank, the same
// ESC returns to the master-data menu.
TEST(KeyHandOverInTheProgram, DeletionAnsweredWithEnterThenEscLandsInTheMainMenu) {
  for (const console::KeyCode answer : {kEnter, console::KeyCode{' '}}) {
    SCOPED_TRACE(answer);
    // Built anew for each answer, since the first round deletes the item.
    ProgramFixture f;
    f.PutItem(1, 7, "Tomatensuppe");
    screen_base::DrawMainMenu(f.context);
    // The first F2 opens the item screen and the second asks for a number. As 7 exists, its record
    // opens; F5 and "j" delete it, the answer goes to the closing message, and Escape leaves the
    // item screen.
    f.pc.Keys({kF2, kF2, '7', kEnter, kF5, 'j', answer, kEscape});
    if (answer == kEnter) {
      masterdata::RunMasterDataMenu(f.context);
      ExpectRows(f.pc, 11, MainMenuRows11To20());
      // The counts on row 6 belong to the main menu, so they show that it was drawn after the
      // deletion.
      EXPECT_EQ(f.pc.Text(60, 6, 21), "│    0   frei: 999  ║");
    } else {
      EXPECT_THROW(masterdata::RunMasterDataMenu(f.context), ScriptExhausted);
      ExpectRows(f.pc, 11, MasterDataMenuRows());
    }
    EXPECT_EQ(f.context.tables().itemCount, 0);
    // Number 0 marks a slot as free.
    EXPECT_EQ(f.context.tables().items[1].number, 0);
  }
}

TEST(KeyHandOverInTheProgram, FromTheMainMenuThroughTheWholeProgram) {
  // Declared outside the inner block so that the directory outlives the first machine and both
  // runs work on the same files.
  TempDirectory dir;
  {
    // Create one item, then leave: the data files hold it.
    ScriptedMachine pc;
    pc.Keys({kF2, kF2, '7', kEnter}).Type("Tomatensuppe").Keys({kEnter, kEnter, kEnter, '1', kEnter});
    pc.Keys({'4', '.', '5', kEnter, kF2, kEscape, kEscape, kF10, 'J'});
    ASSERT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);
  }
  ScriptedMachine pc;
  pc.Keys({kF2, kF2, '7', kEnter, kF5, 'J', kEnter, kEscape});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  // The expected rows begin with row 11 at index 0, so row 20 is index 9.
  for (int row = 11; row <= 20; ++row) EXPECT_EQ(pc.Row(row), MainMenuRows11To20()[row - 11]) << "row " << row;
  EXPECT_EQ(pc.Text(60, 6, 21), "│    0   frei: 999  ║");
}

}  // namespace
