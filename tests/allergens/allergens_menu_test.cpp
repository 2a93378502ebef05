// The allergen marks' menu over the main menu: the box, the screen each key
// opens and the box again after it, the way back to the prices box, and
// the keys of its screens kept from the main menu.
#include "allergens/allergens_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allergens/marks_fixture.h"
#include "app/lifecycle.h"
#include "masterdata/masterdata_test_screens.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::KeyCode;
using masterdata_tests::ExpectRows;
using masterdata_tests::MainMenuRows11To20;
using testing_support::Blanks;
using testing_support::Pad;
using testing_support::Rep;
using testing_support::ScriptExhausted;
using testing_support::Utf8Prefix;

// Rows 11..20 with the box over the main menu, from column 25.
std::vector<std::string> AllergensMenuRows() {
  const std::vector<std::string> menu = MainMenuRows11To20();
  const auto key = [](const char* name, const char* text) { return " │  " + std::string(name) + "   " + Pad(text, 28) + "║"; };
  const std::vector<std::string> box = {
      " ┌" + Rep("─", 30) + "╨" + Rep("─", 6) + "╖",
      " │" + Blanks(10) + Pad("A L L E R G E N E", 27) + "║",
      " ├" + Rep("─", 37) + "╢",
      key("<F2>", "Eine Speise kennzeichnen"),
      key("<F3>", "Übersicht aller Speisen"),
      key("<F4>", "Allergenliste"),
      key("<F5>", "Zusatzstoffliste"),
      "═╡  <F6>   " + Pad("Allergenmappe drucken", 28) + "║",
      " │" + Blanks(37) + "║",
      " ╘" + Rep("═", 37) + "╝",
  };
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < box.size(); ++i) rows.push_back(Utf8Prefix(menu[i], 24) + box[i] + Blanks(16));
  return rows;
}

class AllergensMenu : public allergens_tests::MarksFixture, public testing::Test {
 protected:
  void RunUntilScriptEnds() { EXPECT_THROW(allergens::RunAllergensMenu(context), ScriptExhausted); }
};

TEST_F(AllergensMenu, TheBoxStandsOverTheMainMenu) {
  RunUntilScriptEnds();
  ExpectRows(pc, 11, AllergensMenuRows());
}

struct OpenCase {
  const char* name;
  KeyCode key;
  const char* topRow;  // the first characters of row 4
};

class AllergensMenuKeys : public AllergensMenu, public testing::WithParamInterface<OpenCase> {};

TEST_P(AllergensMenuKeys, OpenTheirScreenAndTheBoxComesBack) {
  const OpenCase& c = GetParam();
  std::string top;
  pc.Keys({c.key}).Then([&] { top = pc.Text(1, 4, testing_support::Utf8Length(c.topRow)); });
  pc.Keys({kEscape});
  RunUntilScriptEnds();
  EXPECT_EQ(top, c.topRow);
  ExpectRows(pc, 11, AllergensMenuRows());
  EXPECT_EQ(context.lastKey, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AllergensMenuKeys,
    testing::Values(OpenCase{"F2OneItem", console::kF2, "┌─ Allergene und Zusatzstoffe einer Speise ─"},
                    OpenCase{"F3EveryItem", console::kF3, "┌─ Allergene und Zusatzstoffe aller Speisen ─"},
                    OpenCase{"F4TheAllergens", console::kF4, "┌─ Allergene ─"},
                    OpenCase{"F5TheAdditives", console::kF5, "┌─ Zusatzstoffe ─"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(AllergensMenu, F6PrintsTheListAndTheBoxComesBack) {
  pc.Keys({console::kF6});
  RunUntilScriptEnds();
  ASSERT_EQ(pc.Printouts().size(), 1u);
  EXPECT_NE(pc.Printouts()[0].find(" 112  Wiener Schnitzel\r\n"), std::string::npos);
  ExpectRows(pc, 11, AllergensMenuRows());
}

class AllergensMenuLeave : public AllergensMenu, public testing::WithParamInterface<KeyCode> {};

TEST_P(AllergensMenuLeave, EndsWithLastKeyZero) {
  context.lastKey = console::kF4;
  pc.Keys({GetParam()});
  allergens::RunAllergensMenu(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(context.lastKey, 0);
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, AllergensMenuLeave, testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

// From the main menu: F3, F4 opens the box; the F10 that dismisses a
// search's message, and F4 and F10 typed at the list of every item, open
// nothing on the way back. ESC leaves the box to the prices box, ESC that
// to the main menu.
TEST(AllergensFromTheMainMenu, TheirScreensKeysOpenNothingThere) {
  const testing_support::TempDirectory dir;
  testing_support::ScriptedMachine pc;
  std::string pricesBoxTitle;
  pc.Keys({console::kF3, console::kF4, console::kF2, console::kF4}).Type("ZZ");
  pc.Keys({kEnter, console::kF10, kEscape, console::kF3, console::kF4, console::kF10, kEscape, kEscape});
  pc.Then([&] { pricesBoxTitle = pc.Text(26, 12, 39); }).Keys({kEscape});
  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), ScriptExhausted);
  EXPECT_EQ(pricesBoxTitle, "│  P R E I S E  /  A L L E R G E N E  ║");
  ExpectRows(pc, 11, MainMenuRows11To20());
}

}  // namespace
