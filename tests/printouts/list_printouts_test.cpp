// The item list and the group list as the printer receives them, byte for
// byte, on a loaded program with the scripted printer: pages and their
// headers, the group filter, the wait for a page to be taken, a printer that
// is not ready; and the menu that starts them.
#include "printouts/list_printouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "console/field_editors.h"
#include "printouts/printer_bytes.h"
#include "printouts/printout_marks.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF2;
using console::kF3;
using console::kF5;
using console_tests::PrintTo;
using printout_marks::Confirm;
using printout_marks::LeaveUnconfirmed;
using printouts::kAllGroups;
using store::Setting;
using namespace printer_bytes;

// ---- the bytes, written out by hand -----------------------------------------------

const std::string kRule = " " + std::string(78, '-') + kCrLf;

const std::string kColumnHeadings = " Nr.  Text (Zeilen 1-3)                                        Gruppe ";
// With marks: their heading over column 48.
const std::string kMarksColumnHeadings = " Nr.  Text (Zeilen 1-3)                        Allergene       Gruppe ";

// The six header lines; title is line 1 up to "Seite:", page the three
// columns after it, amountHeading the last nine columns of line 4.
std::string Header(const std::string& title, const std::string& page, const std::string& amountHeading = "DM-Betrag",
                   const std::string& columnHeadings = kColumnHeadings) {
  return " Stammdatenliste " + title + "Seite: " + page + kCrLf + " Stand: 22.12.2026" + kCrLf + kRule +
         columnHeadings + amountHeading + kCrLf + kRule + kCrLf;
}
const std::string kAllItemsTitle = Cp("aller Speisen/Getränke") + Blanks(30);
std::string AllItemsHeader(const std::string& page) { return Header(kAllItemsTitle, page); }
const std::string kSoupsTitle = "- Gruppe: Suppen" + Blanks(28) + Blanks(8);

class ListPrintoutsTest : public ::testing::Test {
 protected:
  void SetLinesPerPage(std::uint8_t lines) { tables.settings[Setting::listLinesPerPage] = lines; }

  int PageWaitDelays() const {
    const auto& events = pc.Events();
    return static_cast<int>(std::count(events.begin(), events.end(),
                                       testing_support::MachineEvent{testing_support::MachineEvent::kDelay, 50}));
  }

  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

// ---- the item list -------------------------------------------------------------

// Items entered as 17, 3, 250. Item 17 begins on line 10, the last of the
// page, and is printed whole below it; 250 begins page 2.
TEST_F(ListPrintoutsTest, ItemsAreListedInNumberOrderOnNumberedPages) {
  SetLinesPerPage(10);
  f.PutItem(1, 17, "Braten", 3, 0.0, "mit Kloß", "und Salat");
  f.PutItem(2, 3, "Suppe", 1, 4.5, "klar");
  f.PutItem(3, 250, "Kaffee", 12, 1234.567, "", "frisch");

  printouts::PrintItemList(context, kAllGroups);

  EXPECT_EQ(pc.Printed(), AllItemsHeader("  1") +                                      // lines 1..6
                              "   3  Suppe" + Blanks(55) + "  1      4.50" + kCrLf +   // 7
                              Blanks(6) + "klar" + kCrLf + kCrLf +                     // 8, 9
                              "  17  Braten" + Blanks(54) + "  3" + kCrLf +            // 10: no price
                              Blanks(6) + Cp("mit Kloß") + kCrLf +                     // 11
                              Blanks(6) + "und Salat" + kCrLf + kCrLf +                // 12, 13
                              kPageEnd + AllItemsHeader("  2") +                       //
                              " 250  Kaffee" + Blanks(54) + " 12   1234.57" + kCrLf +  // rounded
                              Blanks(6) + "frisch" + kCrLf + kCrLf +                   //
                              kPageEnd);
  EXPECT_EQ(pc.Text(34, 15, 26), "  Bitte warten,           ");
  EXPECT_EQ(pc.Text(34, 16, 26), "       ich drucke ...     ");
  EXPECT_EQ(pc.BeepCount(), 0);
}

TEST_F(ListPrintoutsTest, OneGroupListsOnlyItsItemsUnderItsName) {
  tables.groups[2] = "Suppen";
  f.PutItem(1, 3, "Brühe", 2);
  f.PutItem(2, 2, "Tee", 1, 2.0);
  f.PutItem(3, 1, "Linsensuppe", 2, 5.0);

  printouts::PrintItemList(context, 2);

  EXPECT_EQ(pc.Printed(), Header(kSoupsTitle, "  1") +                                              //
                              "   1  Linsensuppe" + Blanks(49) + "  2      5.00" + kCrLf + kCrLf +  //
                              Cp("   3  Brühe") + Blanks(55) + "  2" + kCrLf + kCrLf + kPageEnd);
}

// The printer is asked before every item, those of other groups too: when
// it is switched off before item 2 (of another group) and the user abandons
// the list, nothing more is sent, not even the form feed.
TEST_F(ListPrintoutsTest, PrinterAbandonedBeforeAnItemOfAnotherGroupEndsTheListWithoutFormFeed) {
  tables.groups[2] = "Suppen";
  f.PutItem(1, 1, "Linsensuppe", 2);
  f.PutItem(2, 2, "Tee", 1);
  f.PutItem(3, 3, "Brühe", 2);
  // Queries: before the first byte, before item 1, before the header, before item 2.
  pc.PrinterStatuses({144, 144, 144, 48}).Keys({kEscape});

  printouts::PrintItemList(context, 2);

  EXPECT_EQ(pc.Printed(), Header(kSoupsTitle, "  1") + "   1  Linsensuppe" + Blanks(49) + "  2" + kCrLf + kCrLf);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

TEST_F(ListPrintoutsTest, NamedGroupWithoutItemsPrintsOnlyTheFormFeed) {
  tables.groups[5] = "Desserts";
  f.PutItem(1, 1, "Tee", 1);
  printouts::PrintItemList(context, 5);
  EXPECT_EQ(pc.Printed(), kPageEnd);
}

TEST_F(ListPrintoutsTest, PrinterAbandonedAtTheStartPrintsNothingAndLeavesTheSortingMessage) {
  f.PutItem(1, 1, "Tee", 1);
  pc.PrinterStatuses({40}).Keys({kEscape});

  printouts::PrintItemList(context, kAllGroups);

  EXPECT_EQ(pc.Printed(), "");
  EXPECT_EQ(pc.Text(33, 15, 29), " Bitte warten, Daten werden  ");
  EXPECT_EQ(pc.Text(33, 16, 29), "   für Druck sortiert ...    ");
}

// A damaged header file may hold numbers no item can have: such an item
// has no place in the number order and is left out; an impossible group is
// printed as it is.
TEST_F(ListPrintoutsTest, ItemNumbersAboveTheLastAreLeftOut) {
  f.PutItem(1, 1200, "Kaputt", 1);
  f.PutItem(2, 7, "Tee", 200);
  printouts::PrintItemList(context, kAllGroups);
  EXPECT_EQ(pc.Printed(), AllItemsHeader("  1") + "   7  Tee" + Blanks(57) + "200" + kCrLf + kCrLf + kPageEnd);
}

// One item a page: the page numbers go on past 255, each page after a form
// feed.
TEST_F(ListPrintoutsTest, PagesAreNumberedOnPast255) {
  SetLinesPerPage(1);
  for (int n = 1; n <= 300; ++n) f.PutItem(n, static_cast<std::uint16_t>(n), "Tee", 1);

  printouts::PrintItemList(context, kAllGroups);

  const std::string& printed = pc.Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 300);
  EXPECT_NE(printed.find(kPageEnd + AllItemsHeader("256") + " 256  Tee"), std::string::npos);
  EXPECT_TRUE(printed.ends_with(AllItemsHeader("300") + " 300  Tee" + Blanks(57) + "  1" + kCrLf + kCrLf + kPageEnd));
}

// ---- the marks ----------------------------------------------------------------------

std::string MarksHeader(const std::string& page) {
  return Header(kAllItemsTitle, page, "DM-Betrag", kMarksColumnHeadings);
}

// An item line of a list with marks: the text up to column 46, the marks
// in 48..66, then group and price.
std::string MarkedLine(const std::string& numberAndText, const std::string& marks, const std::string& groupAndPrice) {
  return numberAndText + Blanks(47 - static_cast<int>(numberAndText.size())) + marks +
         Blanks(19 - static_cast<int>(marks.size())) + groupAndPrice + kCrLf;
}

TEST_F(ListPrintoutsTest, ADataSetWithMarksListsThemInTheirOwnColumn) {
  f.PutItem(1, 3, "Suppe", 1, 4.5, "klar");
  f.PutItem(2, 5, "Wasser", 1, 2.0);
  f.PutItem(3, 7, "Cola", 1, 2.5);
  f.PutItem(4, 9, "Apfelkuchen mit Sahne und Vanillesauce!!", 2);  // a first line of 40 characters
  f.PutItem(5, 11, "Tee", 1);
  Confirm(tables, 1, {"G", "A", "C"}, {11, 2});
  store::ConfirmItemMarks(tables.marks, 2, {0, 0, true, {}});
  store::ItemMarks cola = printout_marks::Marks(tables.marks, {}, {1, 11});
  cola.noAllergens = true;
  store::ConfirmItemMarks(tables.marks, 3, cola);
  LeaveUnconfirmed(tables, 4, {"A", "C"});

  printouts::PrintItemList(context, kAllGroups);

  EXPECT_EQ(pc.Printed(), MarksHeader("  1") +                                                   //
                              MarkedLine("   3  Suppe", "A,C,G,2,11", "  1      4.50") +         //
                              Blanks(6) + "klar" + kCrLf + kCrLf +                               //
                              MarkedLine("   5  Wasser", "keine", "  1      2.00") + kCrLf +     //
                              MarkedLine("   7  Cola", "keine,1,11", "  1      2.50") + kCrLf +  //
                              MarkedLine("   9  Apfelkuchen mit Sahne und Vanillesauce!!", "?A,C", "  2") + kCrLf +
                              MarkedLine("  11  Tee", "", "  1") + kCrLf +  //
                              kPageEnd);
}

// Codes longer than their column go on at column 48 below the item's
// further lines, broken after a comma; those lines count in the page's, so
// that the next item begins a page of its own once they reach its last
// line.
struct MarksContinuedCase {
  const char* name;
  std::uint8_t linesPerPage;
  bool nextItemOnTheFirstPage;
};

class MarksContinuedTest : public ListPrintoutsTest, public ::testing::WithParamInterface<MarksContinuedCase> {};

TEST_P(MarksContinuedTest, OnLinesOfTheirOwnThatCountInThePage) {
  const MarksContinuedCase& c = GetParam();
  SetLinesPerPage(c.linesPerPage);
  f.PutItem(1, 1, "Gemischte Platte", 1, 24.0, "mit allem");
  f.PutItem(2, 2, "Tee", 1);
  Confirm(tables, 1, {"A", "B", "C", "D", "E", "F", "G", "H", "L", "M", "N", "O", "P", "R"},
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

  printouts::PrintItemList(context, kAllGroups);

  const std::string tea = "   2  Tee" + Blanks(57) + "  1" + kCrLf + kCrLf;
  EXPECT_EQ(pc.Printed(), MarksHeader("  1") +                                                               // 1..6
                              MarkedLine("   1  Gemischte Platte", "A,B,C,D,E,F,G,H,L,", "  1     24.00") +  // 7
                              Blanks(6) + "mit allem" + kCrLf +                                              // 8
                              Blanks(47) + "M,N,O,P,R,1,2,3,4," + kCrLf +                                    // 9
                              Blanks(47) + "5,6,7,8,9,10,11,12" + kCrLf + kCrLf +                            // 10, 11
                              (c.nextItemOnTheFirstPage ? tea : kPageEnd + MarksHeader("  2") + tea) + kPageEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarksContinuedTest,
                         ::testing::Values(MarksContinuedCase{"NextItemOnTheLastLine", 12, true},
                                           MarksContinuedCase{"NextItemBeginsPageTwo", 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 19 columns hold a line with its comma exactly; an unconfirmed
// entry's lines each begin with the question mark within them.
struct MarksWidthCase {
  const char* name;
  bool confirmed;
  const char* firstLine;
  const char* secondLine;
};

class MarksWidthTest : public ListPrintoutsTest, public ::testing::WithParamInterface<MarksWidthCase> {};

TEST_P(MarksWidthTest, LinesFillTheColumnWithTheirSign) {
  const MarksWidthCase& c = GetParam();
  f.PutItem(1, 1, "Platte", 1);
  if (c.confirmed) {
    Confirm(tables, 1, {"A", "B", "C", "D", "E", "F", "G", "H"}, {10, 11, 12});
  } else {
    LeaveUnconfirmed(tables, 1, {"A", "B", "C", "D", "E", "F", "G", "H"}, {10, 11, 12});
  }

  printouts::PrintItemList(context, kAllGroups);

  EXPECT_EQ(pc.Printed(), MarksHeader("  1") + MarkedLine("   1  Platte", c.firstLine, "  1") + Blanks(47) +
                              c.secondLine + kCrLf + kCrLf + kPageEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarksWidthTest,
                         ::testing::Values(MarksWidthCase{"Confirmed", true, "A,B,C,D,E,F,G,H,10,", "11,12"},
                                           MarksWidthCase{"Unconfirmed", false, "?A,B,C,D,E,F,G,H,", "?10,11,12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the currency over the amounts -------------------------------------------------

// "DM-Betrag" ends over the amounts' last column, one blank after "Gruppe";
// a three-character currency leaves room only for "Betr.".
struct AmountHeadingCase {
  const char* name;
  const char* currencyUtf8;
  const char* amountHeadingUtf8;
};

class AmountHeadingTest : public ListPrintoutsTest, public ::testing::WithParamInterface<AmountHeadingCase> {};

TEST_P(AmountHeadingTest, EndsOverTheAmountsLastColumn) {
  context.currency = Cp(GetParam().currencyUtf8);
  f.PutItem(1, 3, "Suppe", 1, 4.5);

  printouts::PrintItemList(context, kAllGroups);

  EXPECT_EQ(pc.Printed(), Header(kAllItemsTitle, "  1", Cp(GetParam().amountHeadingUtf8)) + "   3  Suppe" + Blanks(55) +
                              "  1      4.50" + kCrLf + kCrLf + kPageEnd);
}

INSTANTIATE_TEST_SUITE_P(Currencies, AmountHeadingTest,
                         ::testing::Values(AmountHeadingCase{"Mark", "DM", "DM-Betrag"},
                                           AmountHeadingCase{"Euro", "EUR", "EUR-Betr."},
                                           AmountHeadingCase{"Franc", "Fr.", "Fr.-Betr."},
                                           AmountHeadingCase{"PoundSign", "£", " £-Betrag"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the wait for a page to be taken ------------------------------------------------

struct PageWaitCase {
  const char* name;
  std::vector<std::uint8_t> statusesAfterTheFormFeed;
  std::vector<console::KeyCode> keys;
  int delays;
  bool secondPagePrinted;
  bool feedsPaper = true;
};

class PageWaitTest : public ListPrintoutsTest, public ::testing::WithParamInterface<PageWaitCase> {};

TEST_P(PageWaitTest, PollsWhileThePrinterReportsReady) {
  const PageWaitCase& c = GetParam();
  SetLinesPerPage(8);  // every item on its own page
  f.PutItem(1, 1, "Tee", 1);
  f.PutItem(2, 2, "Kaffee", 1);
  // Queries up to the form feed: the start, item 1, its header, item 2.
  if (!c.feedsPaper) pc.PrintToSpoolFile();
  pc.PrinterStatuses({144, 144, 144, 144});
  for (const std::uint8_t status : c.statusesAfterTheFormFeed) pc.PrinterStatuses({status});
  console_tests::Script(pc, c.keys);

  printouts::PrintItemList(context, kAllGroups);

  const std::string firstPage = AllItemsHeader("  1") + "   1  Tee" + Blanks(57) + "  1" + kCrLf + kCrLf + kPageEnd;
  const std::string secondPage = AllItemsHeader("  2") + "   2  Kaffee" + Blanks(54) + "  1" + kCrLf + kCrLf + kPageEnd;
  EXPECT_EQ(pc.Printed(), firstPage + (c.secondPagePrinted ? secondPage : ""));
  EXPECT_EQ(PageWaitDelays(), c.delays);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageWaitTest,
    ::testing::Values(PageWaitCase{"EndsAtTheFirstStatusOtherThanReady", {144, 144, 16, 144}, {}, 2, true},
                      PageWaitCase{"EndsAfterTwoSecondsOfReady", {}, {}, 40, true},
                      PageWaitCase{"ASpoolFileIsNotWaitedFor", {}, {}, 0, true, false},
                      PageWaitCase{"PaperOutAfterThePageIsAskedBeforeTheHeader", {40, 40, 144}, {kEnter}, 0, true},
                      PageWaitCase{"AbandonedBeforeTheHeaderEndsTheList", {40}, {kEscape}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the group list ---------------------------------------------------------------

TEST_F(ListPrintoutsTest, GroupListPrintsAll68GroupsNamedOrNot) {
  tables.today = {5, 3, 1992};
  tables.groups[1] = "Vorspeisen";
  SetLinesPerPage(10);  // the group list has no pages

  printouts::PrintGroupList(context);

  std::string groups;
  for (int g = 1; g <= 68; ++g) {
    const std::string name = g == 1 ? "Vorspeisen" : g == 35 ? "Leer- / Textzeilen" : "";
    groups += Blanks(8) + (g < 10 ? " " : "") + std::to_string(g) + Blanks(6) + name + kCrLf;
  }
  EXPECT_EQ(pc.Printed(), kBoldOn + " Stammdatenliste Warengruppen" + kCrLf + kBoldOff + " Stand:  5. 3.1992" + kCrLf +
                              kRule + "      Nummer    Text" + kCrLf + kRule + kCrLf + groups + kPageEnd);
  EXPECT_EQ(pc.Text(33, 15, 29), "  Bitte warten,              ");
  EXPECT_EQ(pc.Text(33, 16, 29), "       ich drucke ...        ");
}

TEST_F(ListPrintoutsTest, GroupListAbandonedAtTheStartPrintsNothing) {
  pc.PrinterStatuses({8}).Keys({kEscape});
  printouts::PrintGroupList(context);
  EXPECT_EQ(pc.Printed(), "");
}

// ---- the menu ---------------------------------------------------------------------

const std::vector<std::string> kMenuBox = {
    "┌──────────────────────────╨──────╖",  "│      L I S T E N D R U C K      ║",
    "├─────────────────────────────────╢",  "│                                 ║",
    "│  < F2 >  alle Stammdaten        ║",  "│  < F3 >  bestimmte Warengruppe  ║",
    "│                                 ║ ", "╡  < F5 >  Warengruppenliste      ║",
    "│                                 ║",  "╘═════════════════════════════════╝",
};

void ExpectMenuBox(const testing_support::ScriptedMachine& pc) {
  for (std::size_t i = 0; i < kMenuBox.size(); ++i) {
    const int row = 11 + static_cast<int>(i);
    const int length = i == 6 ? 36 : 35;
    EXPECT_EQ(pc.Text(30, row, length), kMenuBox[i]) << "row " << row;
  }
}

struct MenuCase {
  const char* name;
  std::vector<console::KeyCode> keys;
  std::string printedStart;
};

class ListPrintMenuTest : public ListPrintoutsTest, public ::testing::WithParamInterface<MenuCase> {};

// Each key's printout, then the box drawn afresh over its messages; the
// key that ends the menu stays in lastKey.
TEST_P(ListPrintMenuTest, KeysStartTheirPrintoutsAndEndOnEnterOrEscape) {
  const MenuCase& c = GetParam();
  tables.groups[2] = "Suppen";
  f.PutItem(1, 1, "Tee", 2);
  console::WriteAt(context.console(), 65, 17, "x");
  console_tests::Script(pc, c.keys);

  printouts::ListPrintMenu(context);

  EXPECT_TRUE(pc.Printed().starts_with(c.printedStart)) << pc.Printed();
  ExpectMenuBox(pc);
  EXPECT_EQ(context.lastKey, c.keys.back());
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListPrintMenuTest,
    ::testing::Values(MenuCase{"EscapeAlone", {kEscape}, ""},
                      MenuCase{"OtherKeysRedraw", {'x', console::kF4, kEnter}, ""},
                      MenuCase{"F2ListsAllItems", {kF2, kEnter}, AllItemsHeader("  1")},
                      MenuCase{"F5ListsTheGroups", {kF5, kEscape}, kBoldOn + " Stammdatenliste Warengruppen"},
                      MenuCase{"F3WithZeroPrintsNothing", {kF3, '0', kEnter, kEscape}, ""},
                      MenuCase{"F3AsksUntilANamedGroup",
                               {kF3, '7', '0', kEnter, '5', kEnter, '2', kEnter, kEnter},
                               Header(kSoupsTitle, "  1") + "   1  Tee"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPrintoutsTest, F3AsksForTheGroupInsideTheBox) {
  pc.Keys({kF3});
  EXPECT_TRUE(console_tests::RunsOutOfKeys([&] { printouts::ListPrintMenu(context); }));
  EXPECT_EQ(pc.Text(33, 15, 22), "    Ausdruck Gruppe:  ");
  EXPECT_EQ(pc.Text(33, 16, 30), Blanks(30));
  EXPECT_EQ(pc.Text(33, 18, 30), Blanks(30));
  EXPECT_EQ(pc.Text(55, 15, 2), " 0");
  EXPECT_EQ(pc.Attr(55, 15), console::kFieldColours);
  EXPECT_EQ(pc.Printed(), "");
}

}  // namespace
