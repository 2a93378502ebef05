// The daily card and the card pages as the printer receives them, byte for
// byte, on a loaded program with the scripted printer; the page question of
// the card directory; a printer that is not ready or refuses the bytes.
#include "printouts/card_printouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "printouts/printer_bytes.h"
#include "printouts/printout_cards.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console_tests::PrintTo;
using store::PrinterFunction;
using store::Setting;
using namespace printer_bytes;

// ---- the bytes, written out from the default control codes -------------------

// The daily card up to the first entry, for the default margin of 3 unless
// given, and its end.
std::string DailyHeading(const std::string& withDate, const std::string& margin = Blanks(3)) {
  const std::string title = withDate.empty() ? "      TAGESKARTE" : "  TAGESKARTE";
  return kWideOn + kBoldOn + kItalicOn + margin + title + kWideOff + withDate + kCrLf + kWideOn + kCrLf + margin +
         " Wir empfehlen heute:" + kItalicOff + kWideOff + kCrLf + kCrLf + margin + std::string(51, '-') + kCrLf +
         kCrLf + kCrLf;
}
const std::string kDailyEnd = kBoldOff + kFormFeed;

// A one-line menu card entry without price: spacing 2 and bold around the text.
std::string MenuLine(const std::string& margin, const std::string& text) {
  return margin + SpacingOn(2) + kBoldOn + text + kBoldOff + kSpacingOff + kBoldOff + kCrLf;
}
const std::string kMenuMargin = Blanks(10);  // 7 and the default 3

class CardPrintoutsTest : public ::testing::Test {
 protected:
  void PlaceOnDailyCard(std::initializer_list<int> slots, std::uint8_t linesUsed) {
    printout_cards::PlaceOnDailyCard(tables, slots, linesUsed);
  }

  void PutCard(int card, std::uint8_t page, std::uint8_t startLine, std::initializer_list<int> slots,
               std::string_view title = {}) {
    printout_cards::PutCard(context, card, page, startLine, slots, title);
  }

  void WriteContent(int card, const store::CardContent& content) {
    printout_cards::WriteCardRecord(context, card, content);
  }

  std::uint8_t SpacingParameter() { return tables.printer.Row(PrinterFunction::CharSpacing)[2]; }

  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

// ---- the daily card ------------------------------------------------------------

TEST_F(CardPrintoutsTest, DailyCardWithDatePrintsHeadingRuleAndEveryKindOfEntry) {
  tables.dailyCardPrintDate = {5, 3, 1992};
  f.PutItem(1, 1, "Suppe", 1, 12.5);
  f.PutItem(2, 2, "Braten", 1, 18.9, "mit Kloß", "und gemischtem Salat der Saison vom Markt");
  f.PutItem(3, 3, "Kaffee", 1, 0.0, "", "frisch gebrüht");
  tables.cards[0].lineCapacity = 11;
  PlaceOnDailyCard({1, 2, 3}, 9);  // 2 lines free for 3 entries: not spread

  printouts::PrintDailyCard(context, true);

  const std::string margin = Blanks(3);
  const std::string further = SpacingOn(3) + kCondensedOn;
  const std::string furtherEnd = kCondensedOff + kSpacingOff + kCrLf;
  EXPECT_EQ(pc.Printed(),
            DailyHeading("  vom 5.3.1992") +                                                                //
                margin + "Suppe " + Dots(34) + " DM   12.50" + kCrLf + kCrLf +                              //
                margin + "Braten " + Dots(33) + " DM   18.90" + kCrLf +                                     //
                margin + further + Cp("mit Kloß") + Blanks(38) + furtherEnd +                               //
                margin + further + "und gemischtem Salat der Saison vom Markt" + Blanks(24) + furtherEnd +  //
                kCrLf +                                                                                     //
                margin + "Kaffee" + kCrLf +                                                                 //
                margin + further + Cp("frisch gebrüht") + Blanks(38) + furtherEnd + kCrLf +                 //
                kDailyEnd);
  EXPECT_EQ(SpacingParameter(), 3);
  EXPECT_EQ(pc.BeepCount(), 0);
}

TEST_F(CardPrintoutsTest, DailyCardWithoutDateFollowsTheSettingsOfItsSecondLines) {
  tables.settings[Setting::leftMarginSpaces] = 0;
  tables.settings[Setting::dailyTopBlankLines] = 2;
  tables.settings[Setting::dailySpacingLines2And3] = 5;
  tables.settings[Setting::dailyBoldLines2And3] = 1;
  tables.settings[Setting::dailyCondensedLines2And3] = 0;
  f.PutItem(1, 985, "Forelle", 1, 9.5, "blau");
  f.PutItem(2, 979, "Sekt", 1, 1234.5);
  f.PutItem(3, 980, "Leerzeile", store::kTextLineGroup);
  tables.cards[0].lineCapacity = 34;
  PlaceOnDailyCard({1, 2, 3}, 7);  // spread

  printouts::PrintDailyCard(context, false);

  EXPECT_EQ(pc.Printed(), Lines(2) + DailyHeading("", "") +                                                   //
                              kUnderlineOn + "Forelle " + Dots(32) + kUnderlineOff + " DM    9.50" + kCrLf +  //
                              kBoldOn + SpacingOn(5) + "blau" + Blanks(38) + kSpacingOff + kCrLf + kBoldOn +
                              Lines(2) +                                                                    //
                              "Sekt " + Dots(35) + " DM  1234.50" + kCrLf + kBoldOn + kBoldOn + Lines(2) +  //
                              kUnderlineOn + " " + kUnderlineOff + kCrLf + kBoldOn + kBoldOn + Lines(2) +   //
                              kDailyEnd);
  EXPECT_EQ(SpacingParameter(), 5);
}

struct SpreadCase {
  const char* name;
  int entries;
  std::uint8_t linesUsed;
  bool spread;
};

class DailyCardSpreadTest : public CardPrintoutsTest, public ::testing::WithParamInterface<SpreadCase> {};

// The free lines against the entries, as a signed difference: a card one
// line over its capacity is not spread.
TEST_P(DailyCardSpreadTest, FreeLinesDecideTheEmptyLinesAfterEachItem) {
  const SpreadCase& c = GetParam();
  f.PutItem(1, 1, "Tee");
  tables.cards[0].lineCapacity = 34;
  PlaceOnDailyCard({}, c.linesUsed);
  for (int k = 1; k <= c.entries; ++k) tables.cardContentBuffer.itemSlot[k] = 1;
  tables.cardContentBuffer.entryCount = static_cast<std::uint8_t>(c.entries);

  printouts::PrintDailyCard(context, true);

  std::string entries;
  for (int k = 1; k <= c.entries; ++k) entries += Blanks(3) + "Tee" + kCrLf + Lines(c.spread ? 2 : 1);
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + entries + kDailyEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyCardSpreadTest,
                         ::testing::Values(SpreadCase{"TenOneLineEntries", 10, 20, true},
                                           SpreadCase{"TwelveOneLineEntries", 12, 24, false},
                                           SpreadCase{"FreeLinesEqualEntries", 11, 23, true},
                                           SpreadCase{"OneLineOverTheCapacity", 17, 35, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- card pages ------------------------------------------------------------------

TEST_F(CardPrintoutsTest, CardPagePrintsItsCardsInNumberOrderFromTheirStartLines) {
  f.PutItem(1, 980, "Schnitzel", 1, 12.5);
  f.PutItem(2, 979, "Gulasch", 1, 9.8, "mit Reis");
  f.PutItem(3, 5, "Leerzeile", store::kTextLineGroup);
  f.PutItem(4, 6, "Dessert nach Wahl", store::kTextLineGroup);
  f.PutItem(5, 7, "Tee", 1, 2.0);
  PutCard(7, 1, 15, {3, 4});
  PutCard(3, 1, 3, {1, 2}, "Mittag");
  PutCard(5, 2, 1, {5});

  printouts::PrintCardPage(context, 1);

  const std::string& m = kMenuMargin;
  EXPECT_EQ(pc.Printed(),
            kItalicOn + Lines(2) +                                                                     // to line 3
                Blanks(24) + m + kBoldOn + kWideOn + "Mittag" + kWideOff + kBoldOff + Lines(2) +       // 3, 4
                m + SpacingOn(2) + kBoldOn + kUnderlineOn + "Schnitzel " + Dots(30) + kUnderlineOff +  // 5
                kBoldOff + kSpacingOff + "   DM" + kBoldOn + "   12.50" + kBoldOff + kCrLf +           //
                kCrLf +                                                                                // 6
                m + SpacingOn(2) + kBoldOn + "Gulasch " + Dots(32) + kBoldOff + kSpacingOff +          // 7
                "   DM" + kBoldOn + "    9.80" + kBoldOff + kCrLf +                                    //
                m + kCondensedOn + "mit Reis" + Blanks(38) + kCondensedOff + kCrLf +                   // 8
                Lines(6) +                                                                             // 9..14
                MenuLine(m, " ") + kCrLf + MenuLine(m, "Dessert nach Wahl") +                          // 15..17
                kItalicOff + kFormFeed);
  EXPECT_EQ(SpacingParameter(), 2);
}

TEST_F(CardPrintoutsTest, CardRunningPastTheNextStartLineIsFollowedRightOn) {
  tables.settings[Setting::leftMarginSpaces] = 0;
  tables.settings[Setting::cardBoldLines2And3] = 1;
  tables.settings[Setting::cardCondensedLines2And3] = 0;
  f.PutItem(1, 1, "Tee");
  f.PutItem(2, 2, "Kaffee", 1, 0.0, "", "mit Sahne");
  PutCard(1, 4, 1, {1, 1, 1});  // lines 1..5
  PutCard(2, 4, 3, {2});

  printouts::PrintCardPage(context, 4);

  const std::string m = Blanks(7);
  EXPECT_EQ(pc.Printed(), kItalicOn +                                                           //
                              MenuLine(m, "Tee") + kBoldOn + kBoldOff + kCrLf +                 //
                              MenuLine(m, "Tee") + kBoldOn + kBoldOff + kCrLf +                 //
                              MenuLine(m, "Tee") + kBoldOn + kBoldOff +                         //
                              MenuLine(m, "Kaffee") +                                           //
                              kBoldOn + m + "mit Sahne" + Blanks(38) + kCondensedOff + kCrLf +  //
                              kBoldOff + kItalicOff + kFormFeed);
}

// A record from a damaged file: more than 30 entries, slots outside the
// item table. Only the entries that name an item are printed.
TEST_F(CardPrintoutsTest, DamagedCardRecordsPrintOnlyTheirItems) {
  f.PutItem(1, 1, "Tee");
  store::CardContent damaged;
  damaged.entryCount = 200;
  damaged.itemSlot[1] = 1;
  damaged.itemSlot[2] = 1200;
  PutCard(1, 1, 1, {});
  WriteContent(1, damaged);
  for (int k = 1; k <= 30; ++k) damaged.itemSlot[k] = static_cast<std::uint16_t>(k % 2 == 0 ? 1 : 0);
  tables.cards[0].lineCapacity = 0;

  printouts::PrintCardPage(context, 1);
  EXPECT_EQ(pc.Printed(), kItalicOn + MenuLine(kMenuMargin, "Tee") + kItalicOff + kFormFeed);

  pc.ClearPrinted();
  tables.cardContentBuffer = damaged;
  printouts::PrintDailyCard(context, true);
  std::string entries;
  for (int k = 2; k <= 30; k += 2) entries += Blanks(3) + "Tee" + Lines(2);
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + entries + kDailyEnd);
}

// ---- the currency -----------------------------------------------------------------

// The leads between the dots and the price, written out: on the daily card
// the currency starts where "DM" starts, on a card page it ends where "DM"
// ends; the prices stay in their columns.
struct CurrencyCase {
  const char* name;
  const char* currencyUtf8;
  const char* dailyLeadUtf8;
  const char* menuLeadUtf8;
};

class CurrencyTest : public CardPrintoutsTest, public ::testing::WithParamInterface<CurrencyCase> {
 protected:
  void SetUp() override {
    context.currency = Cp(GetParam().currencyUtf8);
    f.PutItem(1, 1, "Suppe", 1, 12.5);
    f.PutItem(2, 2, "Tee");  // no price: no currency
  }
};

TEST_P(CurrencyTest, DailyCardWritesItAfterTheDots) {
  tables.cards[0].lineCapacity = 34;
  PlaceOnDailyCard({1, 2}, 2);  // spread

  printouts::PrintDailyCard(context, true);

  const std::string margin = Blanks(3);
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") +                                                       //
                              margin + "Suppe " + Dots(34) + Cp(GetParam().dailyLeadUtf8) + " 12.50" + Lines(3) +  //
                              margin + "Tee" + Lines(3) + kDailyEnd);
}

TEST_P(CurrencyTest, CardPageWritesItBeforeTheBoldPrice) {
  PutCard(1, 1, 1, {1, 2});

  printouts::PrintCardPage(context, 1);

  const std::string& m = kMenuMargin;
  EXPECT_EQ(pc.Printed(), kItalicOn +                                                                          //
                              m + SpacingOn(2) + kBoldOn + "Suppe " + Dots(34) + kBoldOff + kSpacingOff +      //
                              Cp(GetParam().menuLeadUtf8) + kBoldOn + "   12.50" + kBoldOff + kCrLf + kCrLf +  //
                              MenuLine(m, "Tee") + kItalicOff + kFormFeed);
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyTest,
                         ::testing::Values(CurrencyCase{"Mark", "DM", " DM  ", "   DM"},
                                           CurrencyCase{"Euro", "EUR", " EUR ", "  EUR"},
                                           CurrencyCase{"Franc", "Fr.", " Fr. ", "  Fr."},
                                           CurrencyCase{"PoundSign", "£", " £   ", "    £"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the page question -----------------------------------------------------------

struct PageCase {
  const char* name;
  const char* typed;
  int beeps;
  bool printed;
};

class ChooseCardPageTest : public CardPrintoutsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ChooseCardPageTest, PrintsAPageSomeCardCarries) {
  const PageCase& c = GetParam();
  f.PutItem(1, 1, "Tee");
  PutCard(4, 2, 1, {1});
  pc.Type(c.typed).Keys({kEnter});

  printouts::ChooseCardPage(context);

  EXPECT_EQ(pc.Text(4, 23, 34), "Welche Seite wollen Sie drucken ? ");
  EXPECT_EQ(pc.Text(40, 23, 38), Blanks(38));
  EXPECT_EQ(pc.BeepCount(), c.beeps);
  EXPECT_EQ(pc.Printed(), c.printed ? kItalicOn + MenuLine(kMenuMargin, "Tee") + kItalicOff + kFormFeed : "");
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseCardPageTest,
                         ::testing::Values(PageCase{"PageZeroDoesNothing", "0", 0, false},
                                           PageCase{"AnUnusedPageBeeps", "5", 1, false},
                                           PageCase{"AUsedPageIsPrinted", "2", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the printer -----------------------------------------------------------------

struct PrintoutCase {
  const char* name;
  std::function<void(screen_base::ProgramContext&)> print;
  int failingWrite;
  std::string sentBeforeTheRefusal;
};

class PrinterTroubleTest : public CardPrintoutsTest, public ::testing::WithParamInterface<PrintoutCase> {
 protected:
  void SetUp() override {
    f.PutItem(1, 1, "Tee");
    PutCard(1, 1, 1, {1});
    PlaceOnDailyCard({1}, 2);
    console::WriteAt(context.console(), 1, 12, "the screen under the dialog");
  }
};

TEST_P(PrinterTroubleTest, AbandonedAtThePrinterErrorDialogNothingIsSent) {
  pc.PrinterStatuses({48}).Keys({kEscape});
  GetParam().print(context);
  EXPECT_EQ(pc.Printed(), "");
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.Text(1, 12, 27), "the screen under the dialog");
}

TEST_P(PrinterTroubleTest, ARefusedWriteEndsThePrintoutWithTheChannelsMessage) {
  pc.FailPrinterWritesFrom(GetParam().failingWrite);
  pc.Keys({'x'});
  GetParam().print(context);
  EXPECT_EQ(pc.Printed(), GetParam().sentBeforeTheRefusal);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(pc.Text(1, 12, 27), "the screen under the dialog");
}

INSTANTIATE_TEST_SUITE_P(
    Printouts, PrinterTroubleTest,
    ::testing::Values(
        PrintoutCase{"DailyCard", [](screen_base::ProgramContext& p) { printouts::PrintDailyCard(p, true); }, 4,
                     kWideOn + kBoldOn + kItalicOn},
        PrintoutCase{"CardPage", [](screen_base::ProgramContext& p) { printouts::PrintCardPage(p, 1); }, 2, kItalicOn}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
