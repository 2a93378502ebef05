// Each printout names its jobs and documents: the title reaches the printer
// with the printout, on a loaded program with the scripted printer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "printouts/card_printouts.h"
#include "printouts/list_printouts.h"
#include "printouts/printer_parameters.h"
#include "printouts/printout_cards.h"
#include "support/program_fixture.h"

namespace {

// Runs a table of printouts through one parameterized test and compares the title the scripted
// printer received with the one in the table. Every case starts from a fresh fixture with the same
// data: one item, one named group, the daily card and a menu card. The case's function then makes
// the printout, which must be the only one. The case name becomes part of the test's name, so it
// has to be unique and plain letters or digits.
struct TitleCase {
  const char* name;
  std::function<void(testing_support::ProgramFixture&)> print;
  std::string title;
};

class PrintoutTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PrintoutTitleTest, NamesThePrintout) {
  testing_support::ProgramFixture f;
  f.PutItem(1, 42, "Gulaschsuppe", 12, 4.5);
  f.context.tables().groups[12] = "Suppen";
  // The dated daily card takes its title from this date, without leading zeros: 4.1.2027.
  f.context.tables().dailyCardPrintDate = {4, 1, 2027};
  printout_cards::PlaceOnDailyCard(f.context.tables(), {1}, 2);
  // Card 5 lies on page 3, so the expected title Speisekarte Seite 3 proves that the page is
  // named, not the card.
  printout_cards::PutCard(f.context, 5, 3, 1, {1}, "Mittag");

  GetParam().print(f);

  ASSERT_EQ(f.pc.Printouts().size(), 1u);
  EXPECT_EQ(f.pc.PrintoutTitles(), std::vector<std::string>{GetParam().title});
}

INSTANTIATE_TEST_SUITE_P(
    Printouts, PrintoutTitleTest,
    ::testing::Values(
        TitleCase{"DailyCardWithItsDate", [](auto& f) { printouts::PrintDailyCard(f.context, true); },
                  "Tageskarte 4.1.2027"},
        TitleCase{"DailyCardWithoutDate", [](auto& f) { printouts::PrintDailyCard(f.context, false); }, "Tageskarte"},
        TitleCase{"CardPage", [](auto& f) { printouts::PrintCardPage(f.context, 3); }, "Speisekarte Seite 3"},
        TitleCase{"ItemList", [](auto& f) { printouts::PrintItemList(f.context, printouts::kAllGroups); },
                  "Speisenliste"},
        TitleCase{"ItemListOfAGroup", [](auto& f) { printouts::PrintItemList(f.context, 12); },
                  "Speisenliste Gruppe 12"},
        TitleCase{"GroupList", [](auto& f) { printouts::PrintGroupList(f.context); }, "Warengruppenliste"},
        TitleCase{"PrinterSettingsAndTest",
                  [](auto& f) {
                    // Queued before the call, since the screen reads its keys while it runs.
                    f.pc.Keys({console::kF2, console::kEscape});
                    printouts::PrinterParametersScreen(f.context);
                  },
                  "Druckereinstellungen"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
