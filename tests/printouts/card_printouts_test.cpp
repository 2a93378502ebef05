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
#include "printouts/printout_marks.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console_tests::PrintTo;
using printout_marks::Confirm;
using printout_marks::LeaveUnconfirmed;
using store::PrinterFunction;
using store::Setting;
using namespace printer_bytes;

// ---- the bytes, written out from the default control codes -------------------

// The daily card up to the first entry, for the default margin of 3 unless
// given, and its end.
std::string DailyHeading(const std::string& withDate, const std::string& margin = Blanks(3)) {
  // The title stands further right when no date follows it.
  const std::string title = withDate.empty() ? "      TAGESKARTE" : "  TAGESKARTE";
  // Bold is switched on here and not off again: it lasts over all entries until kDailyEnd. The
  // date follows the end of wide print, so it is printed at normal width. The rule of 51 dashes is
  // as wide as a priced entry: 40 columns of name and dots and 11 of currency and price.
  return kWideOn + kBoldOn + kItalicOn + margin + title + kWideOff + withDate + kCrLf + kWideOn + kCrLf + margin +
         " Wir empfehlen heute:" + kItalicOff + kWideOff + kCrLf + kCrLf + margin + std::string(51, '-') + kCrLf +
         kCrLf + kCrLf;
}
// Ends the bold print that the heading began, then ejects the page.
const std::string kDailyEnd = kBoldOff + kFormFeed;

// A one-line menu card entry without price: spacing 2 and bold around the text.
std::string MenuLine(const std::string& margin, const std::string& text) {
  // The second kBoldOff stands where a bold price would have ended. It is sent even though such an
  // entry has no price.
  return margin + SpacingOn(2) + kBoldOn + text + kBoldOff + kSpacingOff + kBoldOff + kCrLf;
}
const std::string kMenuMargin = Blanks(10);  // 7 and the default 3

// Holds a loaded program and short forms of the helpers that fill its cards. Card 0 is the daily
// card. Its entries are read from tables.cardContentBuffer, while the other cards have stored
// records that are read when their page is printed.
class CardPrintoutsTest : public ::testing::Test {
 protected:
  void PlaceOnDailyCard(std::initializer_list<int> slots, std::uint8_t linesUsed) {
    printout_cards::PlaceOnDailyCard(tables, slots, linesUsed);
  }

  // Sets up a card with its page, its first line on that page and its entries. The title is
  // optional.
  void PutCard(int card, std::uint8_t page, std::uint8_t startLine, std::initializer_list<int> slots,
               std::string_view title = {}) {
    printout_cards::PutCard(context, card, page, startLine, slots, title);
  }

  // Replaces the stored entries of a card and leaves its page and start line alone, so a test can
  // plant a record that PutCard would not build.
  void WriteContent(int card, const store::CardContent& content) {
    printout_cards::WriteCardRecord(context, card, content);
  }

  // The byte of the spacing code that holds the width. A printout writes its own spacing into the
  // table and leaves it there, so the tests read it afterwards: 3 or the setting after a daily
  // card, 2 after a card page.
  std::uint8_t SpacingParameter() { return tables.printer.Row(PrinterFunction::CharSpacing)[2]; }

  // Must stay the first member, since the references below are bound to it.
  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

// ---- the daily card ------------------------------------------------------------

TEST_F(CardPrintoutsTest, DailyCardWithDatePrintsHeadingRuleAndEveryKindOfEntry) {
  // Printed without leading zeros, as 5.3.1992.
  tables.dailyCardPrintDate = {5, 3, 1992};
  f.PutItem(1, 1, "Suppe", 1, 12.5);
  // The second text is 41 characters long, to reach the limit on a further line's width.
  f.PutItem(2, 2, "Braten", 1, 18.9, "mit Kloß", "und gemischtem Salat der Saison vom Markt");
  f.PutItem(3, 3, "Kaffee", 1, 0.0, "", "frisch gebrüht");
  // The 9 lines used are 2 for the soup, 4 for the roast and 3 for the coffee, each with its
  // closing empty line.
  tables.cards[0].lineCapacity = 11;
  PlaceOnDailyCard({1, 2, 3}, 9);  // 2 lines free for 3 entries: not spread

  printouts::PrintDailyCard(context, true);

  const std::string margin = Blanks(3);
  const std::string further = SpacingOn(3) + kCondensedOn;
  const std::string furtherEnd = kCondensedOff + kSpacingOff + kCrLf;
  // Name, blank and dots fill 40 columns: "Suppe " takes 6 and gets 34 dots, "Braten " takes 7 and
  // gets 33. A price of 0 drops dots, currency and amount. A further line is followed by 38 blanks
  // but ends at 65 characters, so the long text gets 24. Spacing and condensed print are opened
  // and closed for each further line.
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
  // No margin, so the expected lines below begin directly with their text or codes.
  tables.settings[Setting::leftMarginSpaces] = 0;
  tables.settings[Setting::dailyTopBlankLines] = 2;
  tables.settings[Setting::dailySpacingLines2And3] = 5;
  // Bold on and condensed off, the reverse of what the default settings give for these lines.
  tables.settings[Setting::dailyBoldLines2And3] = 1;
  tables.settings[Setting::dailyCondensedLines2And3] = 0;
  // The three numbers lie around a limit: 979 is printed plain, 980 and 985 underlined.
  f.PutItem(1, 985, "Forelle", 1, 9.5, "blau");
  f.PutItem(2, 979, "Sekt", 1, 1234.5);
  f.PutItem(3, 980, "Leerzeile", store::kTextLineGroup);
  // 34 - 7 = 27 free lines for 3 entries.
  tables.cards[0].lineCapacity = 34;
  PlaceOnDailyCard({1, 2, 3}, 7);  // spread

  printouts::PrintDailyCard(context, false);

  // With bold set, kBoldOn is sent before and after the place of the further lines, even for an
  // entry that has none. It is not followed by kBoldOff, because the whole card is bold. The
  // amount has six columns; 1234.50 needs seven and is printed whole, one column wider. The text
  // line named "Leerzeile" becomes a single underlined blank. Spread, each entry is followed by
  // two empty lines.
  EXPECT_EQ(pc.Printed(), Lines(2) + DailyHeading("", "") +                                                   //
                              kUnderlineOn + "Forelle " + Dots(32) + kUnderlineOff + " DM    9.50" + kCrLf +  //
                              kBoldOn + SpacingOn(5) + "blau" + Blanks(38) + kSpacingOff + kCrLf + kBoldOn +
                              Lines(2) +                                                                    //
                              "Sekt " + Dots(35) + " DM  1234.50" + kCrLf + kBoldOn + kBoldOn + Lines(2) +  //
                              kUnderlineOn + " " + kUnderlineOff + kCrLf + kBoldOn + kBoldOn + Lines(2) +   //
                              kDailyEnd);
  EXPECT_EQ(SpacingParameter(), 5);
}

// One daily card filled with the same one-line dish. linesUsed is set freely, so that the free
// lines can be moved around the limit.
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
  // Sets only the lines used. The entries are filled in by hand below, because their number comes
  // from the case and an initializer list cannot be built from a count.
  PlaceOnDailyCard({}, c.linesUsed);
  // Entries count from 1; index 0 is not used.
  for (int k = 1; k <= c.entries; ++k) tables.cardContentBuffer.itemSlot[k] = 1;
  tables.cardContentBuffer.entryCount = static_cast<std::uint8_t>(c.entries);

  printouts::PrintDailyCard(context, true);

  std::string entries;
  // The first kCrLf ends the dish's own line; what follows are the empty lines, two when spread
  // and one otherwise.
  for (int k = 1; k <= c.entries; ++k) entries += Blanks(3) + "Tee" + kCrLf + Lines(c.spread ? 2 : 1);
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + entries + kDailyEnd);
}

// With 34 lines on the card: 34 - 20 = 14 free lines are enough for 10 entries, 34 - 24 = 10 are
// too few for 12, and 34 - 23 = 11 just suffice for 11. In the last case 34 - 35 is -1, which as
// an unsigned number would be huge and would spread the card.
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
  // Leaves only the card page's own indent of 7 columns.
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
  // Far more than the 30 entries a card has room for.
  damaged.entryCount = 200;
  damaged.itemSlot[1] = 1;
  // Lies outside the item table, so it must be skipped and not used as an index.
  damaged.itemSlot[2] = 1200;
  PutCard(1, 1, 1, {});
  WriteContent(1, damaged);
  // Changes only the local copy, which serves the daily card below; the record of card 1 has been
  // written already. Odd entries become empty and even ones name the tea, with the count still at
  // 200.
  for (int k = 1; k <= 30; ++k) damaged.itemSlot[k] = static_cast<std::uint16_t>(k % 2 == 0 ? 1 : 0);
  // No free lines, so the daily card is not spread.
  tables.cards[0].lineCapacity = 0;

  printouts::PrintCardPage(context, 1);
  // The skipped entries leave no trace, not even the empty line that separates two dishes.
  EXPECT_EQ(pc.Printed(), kItalicOn + MenuLine(kMenuMargin, "Tee") + kItalicOff + kFormFeed);

  // The scripted printer collects its bytes, so the card page has to be cleared before the daily
  // card is compared.
  pc.ClearPrinted();
  tables.cardContentBuffer = damaged;
  printouts::PrintDailyCard(context, true);
  std::string entries;
  // Fifteen dishes, each with its own line end and one empty line; the empty entries between them
  // take no space.
  for (int k = 2; k <= 30; k += 2) entries += Blanks(3) + "Tee" + Lines(2);
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + entries + kDailyEnd);
}

// ---- the currency -----------------------------------------------------------------

// The leads between the dots and the price, written out: on the daily card
// the currency starts where "DM" starts, on a card page it ends where "DM"
// ends; the prices stay in their columns.
struct CurrencyCase {
  const char* name;
  // Written in UTF-8 here and turned by Cp into the single-byte characters that the printer
  // receives.
  const char* currencyUtf8;
  // Five columns, with the currency at the left after one blank.
  const char* dailyLeadUtf8;
  // Five columns as well, with the currency at the right.
  const char* menuLeadUtf8;
};

class CurrencyTest : public CardPrintoutsTest, public ::testing::WithParamInterface<CurrencyCase> {
 protected:
  void SetUp() override {
    // Sets the program's currency directly, so no currency file is needed.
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
  // The amount takes six columns after the five of the lead. Each dish is followed by its line end
  // and two empty lines. The tea has no price and so shows no dots and no currency.
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") +                                                       //
                              margin + "Suppe " + Dots(34) + Cp(GetParam().dailyLeadUtf8) + " 12.50" + Lines(3) +  //
                              margin + "Tee" + Lines(3) + kDailyEnd);
}

TEST_P(CurrencyTest, CardPageWritesItBeforeTheBoldPrice) {
  PutCard(1, 1, 1, {1, 2});

  printouts::PrintCardPage(context, 1);

  const std::string& m = kMenuMargin;
  // Here the amount takes eight columns, all of them within the bold print, while the currency
  // before it is plain.
  EXPECT_EQ(pc.Printed(), kItalicOn +                                                                          //
                              m + SpacingOn(2) + kBoldOn + "Suppe " + Dots(34) + kBoldOff + kSpacingOff +      //
                              Cp(GetParam().menuLeadUtf8) + kBoldOn + "   12.50" + kBoldOff + kCrLf + kCrLf +  //
                              MenuLine(m, "Tee") + kItalicOff + kFormFeed);
}

// The pound sign takes two bytes in UTF-8 but one on the printer. The padding to five columns must
// therefore count characters after the conversion.
INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyTest,
                         ::testing::Values(CurrencyCase{"Mark", "DM", " DM  ", "   DM"},
                                           CurrencyCase{"Euro", "EUR", " EUR ", "  EUR"},
                                           CurrencyCase{"Franc", "Fr.", " Fr. ", "  Fr."},
                                           CurrencyCase{"PoundSign", "£", " £   ", "    £"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the marks ---------------------------------------------------------------------

const std::string kCodes = kCondensedOn + " A,C" + kCondensedOff;  // after a line that is not condensed
// The legend's lines after the margin.
std::string Legend(const std::string& margin, std::initializer_list<std::string_view> lines) {
  std::string bytes;
  // Condensed print is opened after the margin and closed before the line end, so the margin of
  // each legend line keeps its normal width and lines up with the dishes.
  for (const std::string_view line : lines) bytes += margin + kCondensedOn + std::string(line) + kCondensedOff + kCrLf;
  return bytes;
}
const std::string kDailyMargin = Blanks(3);
const std::string kMenuFirstLineEnd = kBoldOff + kSpacingOff;  // after a first line's text

// One dish with the allergens A and C, alone on the daily card and on a
// menu card: its codes after its last line, which is not padded, the
// further lines before it as they always are; its condensed setting on or
// off (the daily card's, the menu card's).
struct MarkedDishCase {
  const char* name;
  bool condensed;
  double price;
  // An empty text means that the dish does not have this line.
  const char* text2Utf8;
  const char* text3Utf8;
  std::string dailyEntry;  // the entry's lines, without the empty line after it
  std::string menuEntry;
};

class MarkedDishTest : public CardPrintoutsTest, public ::testing::WithParamInterface<MarkedDishCase> {
 protected:
  void SetUp() override {
    const MarkedDishCase& c = GetParam();
    f.PutItem(1, 1, "Braten", 1, c.price, c.text2Utf8, c.text3Utf8);
    // The codes reach paper only because the marks are confirmed.
    Confirm(tables, 1, {"A", "C"});
    // The name's line and the empty line after the dish make 2; each text that is present adds
    // one.
    linesUsed = static_cast<std::uint8_t>(2 + (*c.text2Utf8 != 0) + (*c.text3Utf8 != 0));
  }
  std::uint8_t linesUsed = 0;
};

// One line free: the legend's, so the daily card is not spread.
TEST_P(MarkedDishTest, OnTheDailyCard) {
  tables.settings[Setting::dailyCondensedLines2And3] = GetParam().condensed;
  PlaceOnDailyCard({1}, linesUsed);
  // Without the legend, one free line for one entry would be enough to spread the card. The legend
  // takes it and leaves 0.
  tables.cards[0].lineCapacity = static_cast<std::uint8_t>(linesUsed + 1);

  printouts::PrintDailyCard(context, true);

  // The legend follows the empty line that closes the dish.
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + GetParam().dailyEntry + kCrLf +
                              Legend(kDailyMargin, {"A Gluten, C Ei"}) + kDailyEnd);
  // A beep would mean that the legend had been announced as too long.
  EXPECT_EQ(pc.BeepCount(), 0);
}

TEST_P(MarkedDishTest, OnAMenuCard) {
  tables.settings[Setting::cardCondensedLines2And3] = GetParam().condensed;
  PutCard(1, 1, 1, {1});
  // Both figures are set by hand, so the card has exactly the one free line that its legend needs.
  tables.cards[1].linesUsed = linesUsed;
  tables.cards[1].lineCapacity = static_cast<std::uint8_t>(linesUsed + 1);

  printouts::PrintCardPage(context, 1);

  // The line end after the entry makes an empty line before the legend. Without a legend, a card's
  // last dish is not followed by one.
  EXPECT_EQ(pc.Printed(), kItalicOn + GetParam().menuEntry + kCrLf + Legend(kMenuMargin, {"A Gluten, C Ei"}) +
                              kItalicOff + kFormFeed);
  EXPECT_EQ(pc.BeepCount(), 0);
}

// A priced first line of the daily card up to the amount, without its line end, so that a case can
// add the codes or go straight on to a further line.
const std::string kDailyBraten = kDailyMargin + "Braten " + Dots(33) + " DM   18.90";
// The same line on a menu card, closed by the kBoldOff of the price.
const std::string kMenuBraten = kMenuMargin + SpacingOn(2) + kBoldOn + "Braten " + Dots(33) + kMenuFirstLineEnd +
                                "   DM" + kBoldOn + "   18.90" + kBoldOff;
// The start of a further line on the daily card. On a menu card such a line has no spacing code.
const std::string kDailyFurther = kDailyMargin + SpacingOn(3);

// The place of the codes changes with the dish's last line. After a first line they stand behind
// the price, or behind the name when there is none. In a condensed line they are inside its
// condensed print; after a plain one they bring their own. On the daily card they still come
// before the code that ends the spacing. With two further lines, only the earlier one keeps its 38
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkedDishTest,
    ::testing::Values(
        MarkedDishCase{"OneLineWithPrice", true, 18.9, "", "", kDailyBraten + kCodes + kCrLf,
                       kMenuBraten + kCodes + kCrLf},
        MarkedDishCase{"OneLineWithoutPrice", true, 0.0, "", "", kDailyMargin + "Braten" + kCodes + kCrLf,
                       kMenuMargin + SpacingOn(2) + kBoldOn + "Braten" + kMenuFirstLineEnd + kBoldOff + kCodes + kCrLf},
        MarkedDishCase{
            "SecondLineCondensed", true, 18.9, "mit Kloß", "",
            kDailyBraten + kCrLf + kDailyFurther + kCondensedOn + Cp("mit Kloß") + " A,C" + kCondensedOff +
                kSpacingOff + kCrLf,
            kMenuBraten + kCrLf + kMenuMargin + kCondensedOn + Cp("mit Kloß") + " A,C" + kCondensedOff + kCrLf},
        MarkedDishCase{"SecondLineNotCondensed", false, 18.9, "mit Kloß", "",
                       kDailyBraten + kCrLf + kDailyFurther + Cp("mit Kloß") + kCodes + kSpacingOff + kCrLf,
                       kMenuBraten + kCrLf + kMenuMargin + Cp("mit Kloß") + kCodes + kCrLf},
        MarkedDishCase{"ThirdLineAfterAPaddedSecond", true, 18.9, "mit Kloß", "und Salat",
                       kDailyBraten + kCrLf + kDailyFurther + kCondensedOn + Cp("mit Kloß") + Blanks(38) +
                           kCondensedOff + kSpacingOff + kCrLf + kDailyFurther + kCondensedOn + "und Salat A,C" +
                           kCondensedOff + kSpacingOff + kCrLf,
                       kMenuBraten + kCrLf + kMenuMargin + kCondensedOn + Cp("mit Kloß") + Blanks(38) + kCondensedOff +
                           kCrLf + kMenuMargin + kCondensedOn + "und Salat A,C" + kCondensedOff + kCrLf},
        MarkedDishCase{"ThirdLineWithoutASecond", false, 0.0, "", "frisch",
                       kDailyMargin + "Braten" + kCrLf + kDailyFurther + "frisch" + kCodes + kSpacingOff + kCrLf,
                       kMenuMargin + SpacingOn(2) + kBoldOn + "Braten" + kMenuFirstLineEnd + kBoldOff + kCrLf +
                           kMenuMargin + "frisch" + kCodes + kCrLf}),
    [](const auto& info) { return std::string(info.param.name); });

// The legend names the codes the card's confirmed marks use and no other,
// the allergens in the list's order, the additives in number order, broken
// between entries at 65 characters; it counts in the page's lines, so the
// next card begins from its start line after it. A card without marks
// gets none.
TEST_F(CardPrintoutsTest, LegendOfAMenuCardExplainsTheCodesOfItsConfirmedMarks) {
  // With condensed print off, the codes after "mit Kloß" need condensed codes of their own.
  tables.settings[Setting::cardCondensedLines2And3] = 0;
  f.PutItem(1, 1, "Braten", 1, 0.0, "mit Kloß");
  f.PutItem(2, 2, "Suppe");
  f.PutItem(3, 3, "Tee");
  f.PutItem(4, 4, "Kuchen");
  f.PutItem(5, 5, "Wein");
  Confirm(tables, 1, {"G"}, {2});
  // Given as C and A, but printed as A,C: the order of entry does not matter.
  Confirm(tables, 2, {"C", "A"}, {11});
  // Not confirmed, so neither B nor 1 may appear beside the cake or in the legend.
  LeaveUnconfirmed(tables, 4, {"B"}, {1});
  Confirm(tables, 5, {"R"});  // on no card of the page
  PutCard(3, 1, 1, {1, 2, 3, 4});
  // The nine lines are three for the roast and two for each of the other dishes, counting the
  // empty line after each. 11 - 9 leaves exactly the two lines of the legend.
  tables.cards[3].linesUsed = 9;
  tables.cards[3].lineCapacity = 11;
  PutCard(4, 1, 13, {3});

  printouts::PrintCardPage(context, 1);

  const std::string& m = kMenuMargin;
  // The first legend line has 51 characters. With " 11 koffeinhaltig" it would have 68, more than
  // 65, so the break comes before that entry and the comma stays at the end of the line.
  EXPECT_EQ(pc.Printed(), kItalicOn +                                                                       //
                              MenuLine(m, "Braten") +                                                       // 1
                              m + Cp("mit Kloß") + kCondensedOn + " G,2" + kCondensedOff + kCrLf + kCrLf +  // 2, 3
                              m + SpacingOn(2) + kBoldOn + "Suppe" + kMenuFirstLineEnd + kBoldOff +         // 4
                              kCondensedOn + " A,C,11" + kCondensedOff + kCrLf + kCrLf +                    // 5
                              MenuLine(m, "Tee") + kCrLf + MenuLine(m, "Kuchen") +                          // 6..8
                              kCrLf +                                                                       // 9
                              Legend(m, {"A Gluten, C Ei, G Milch, 2 mit Konservierungsstoff,",             // 10
                                         "11 koffeinhaltig"}) +                                             // 11
                              kCrLf +                                                                       // 12
                              MenuLine(m, "Tee") +
                              kItalicOff + kFormFeed);  // 13
  EXPECT_EQ(pc.BeepCount(), 0);
}

// A card whose dishes carry no confirmed marks prints as it printed
// before the data set had any, an unconfirmed entry on it and marks of
// other items notwithstanding.
TEST_F(CardPrintoutsTest, CardsWithoutConfirmedMarksPrintAsWithoutMarks) {
  f.PutItem(1, 1, "Suppe", 1, 4.5, "klar");
  f.PutItem(2, 2, "Kuchen", 1, 0.0, "", "mit Sahne");
  f.PutItem(3, 3, "Wein", 1, 6.0);
  PutCard(1, 1, 1, {1, 2});
  tables.cards[0].lineCapacity = 5;
  // Prints both kinds of card from a cleared printer, so the two calls can be compared as whole
  // strings.
  const auto print = [&] {
    pc.ClearPrinted();
    PlaceOnDailyCard({1, 2}, 5);  // the card page leaves its last card's content in the buffer
    printouts::PrintDailyCard(context, true);
    printouts::PrintCardPage(context, 1);
    return pc.Printed();
  };
  // Has to be taken before any mark is set.
  const std::string unmarked = print();

  LeaveUnconfirmed(tables, 1, {"A"});
  LeaveUnconfirmed(tables, 2, {}, {2});
  // An item that is on neither card.
  Confirm(tables, 3, {"G"});
  // Makes sure that the second run really has marks in the data set; otherwise the comparison
  // would prove nothing.
  ASSERT_TRUE(store::MarksInUse(tables.marks));

  EXPECT_EQ(print(), unmarked);
  EXPECT_EQ(pc.BeepCount(), 0);
}

// The legend's lines are taken from the daily card's free lines first:
// three one-line entries spread when three lines stay free beside it.
struct LegendSpreadCase {
  const char* name;
  std::uint8_t lineCapacity;
  // True for five marks, whose legend needs two lines; false for a single mark with one line.
  bool twoLegendLines;
  bool spread;
};

class DailyCardLegendSpreadTest : public CardPrintoutsTest, public ::testing::WithParamInterface<LegendSpreadCase> {};

TEST_P(DailyCardLegendSpreadTest, LegendLinesAreReservedBeforeTheSpread) {
  const LegendSpreadCase& c = GetParam();
  f.PutItem(1, 1, "Tee");
  if (c.twoLegendLines) {
    Confirm(tables, 1, {"A", "C", "G"}, {2, 11});
  } else {
    Confirm(tables, 1, {"A"});
  }
  tables.cards[0].lineCapacity = c.lineCapacity;
  // The same dish three times, each with its empty line: 6 lines.
  PlaceOnDailyCard({1, 1, 1}, 6);

  printouts::PrintDailyCard(context, true);

  // The codes follow the name directly, the allergens before the additives, joined by commas
  // without blanks.
  const std::string codes = kCondensedOn + (c.twoLegendLines ? " A,C,G,2,11" : " A") + kCondensedOff;
  std::string entries;
  // The legend comes after the empty lines of the last dish, so spreading the card moves it down
  // as well.
  for (int k = 0; k < 3; ++k) entries += kDailyMargin + "Tee" + codes + kCrLf + Lines(c.spread ? 2 : 1);
  const std::string legend =
      c.twoLegendLines
          ? Legend(kDailyMargin, {"A Gluten, C Ei, G Milch, 2 mit Konservierungsstoff,", "11 koffeinhaltig"})
          : Legend(kDailyMargin, {"A Gluten"});
  EXPECT_EQ(pc.Printed(), DailyHeading("  vom 22.12.2026") + entries + legend + kDailyEnd);
}

// Free lines less the legend's, against 3 entries: 10 - 6 - 1 = 3 spreads, 9 - 6 - 1 = 2 does not,
// 11 - 6 - 2 = 3 spreads and 10 - 6 - 2 = 2 does not.
INSTANTIATE_TEST_SUITE_P(Cases, DailyCardLegendSpreadTest,
                         ::testing::Values(LegendSpreadCase{"ThreeFreeBesideOneLegendLine", 10, false, true},
                                           LegendSpreadCase{"WouldSpreadWithoutTheLegend", 9, false, false},
                                           LegendSpreadCase{"ThreeFreeBesideTwoLegendLines", 11, true, true},
                                           LegendSpreadCase{"TwoFreeBesideTwoLegendLines", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A legend longer than the card's free lines is announced over row 23
// before anything is printed: a key prints the lines that are free, ESC
// prints nothing. The row is as it was afterwards.
struct CutLegendCase {
  const char* name;
  bool dailyCard;
  std::uint8_t linesUsed;  // of a one-line dish on a card of 3 lines
  // The answer to the notice: ESC gives the printout up, another key goes on.
  console::KeyCode key;
  std::string noticeUtf8;
  // Empty when nothing may reach the printer.
  std::string printed;
};

class CutLegendTest : public CardPrintoutsTest, public ::testing::WithParamInterface<CutLegendCase> {};

TEST_P(CutLegendTest, IsAnnouncedAndCutToTheFreeLinesOrNotPrinted) {
  const CutLegendCase& c = GetParam();
  f.PutItem(1, 1, "Tee");
  Confirm(tables, 1, {"A", "C", "G"}, {2, 11});  // a legend of two lines
  PutCard(2, 1, 1, {});                          // fits: no legend
  PutCard(3, 1, 1, {1});
  // Card 3 and the daily card get the same figures, so the case only has to choose which of the
  // two is printed.
  tables.cards[3].linesUsed = c.linesUsed;
  tables.cards[3].lineCapacity = 3;
  PlaceOnDailyCard({1}, c.linesUsed);
  tables.cards[0].lineCapacity = 3;
  // Stands for the row of the screen that called the printout, with text the notice has to cover
  // and then give back.
  console::WriteAt(context.console(), 1, 23, Cp("│   [E]infügen     [L]öschen          Seite [1]/[2]"));
  const std::string callersRow = pc.Row(23);
  std::string notice;
  // Reads the notice at the moment the program waits for the answer; afterwards the row has been
  // restored.
  pc.Then([&] { notice = pc.Text(3, 23, 76); }).Keys({c.key});

  if (c.dailyCard) {
    printouts::PrintDailyCard(context, false);
  } else {
    printouts::PrintCardPage(context, 1);
  }

  EXPECT_EQ(notice, testing_support::Pad(c.noticeUtf8, 76));
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(pc.Row(23), callersRow);
  EXPECT_EQ(pc.Printed(), c.printed);
  // Giving up must not even open a printout. Comparing the bytes alone would not tell an empty
  // printout from none.
  EXPECT_EQ(pc.Printouts().size(), c.printed.empty() ? 0u : 1u);
  // The answer was read, and exactly one was needed.
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

const std::string kTeeCodes = kCondensedOn + " A,C,G,2,11" + kCondensedOff;

// Two lines used of 3 leave one, so the first of the two legend lines is printed, still ending in
// its comma. Four lines used of 3 would leave -1, which the notice gives as 0. In that case the
// codes stay beside the dish, but the legend and the empty line before it are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutLegendTest,
    ::testing::Values(CutLegendCase{"DailyCardKeepsItsFreeLine", true, 2, 'x',
                                    "Tageskarte: Legende 2 Zeilen, frei 1. Taste: drucken, ESC: nicht drucken",
                                    DailyHeading("") + kDailyMargin + "Tee" + kTeeCodes + kCrLf + kCrLf +
                                        Legend(kDailyMargin, {"A Gluten, C Ei, G Milch, 2 mit Konservierungsstoff,"}) +
                                        kDailyEnd},
                      CutLegendCase{"DailyCardNotPrinted", true, 2, kEscape,
                                    "Tageskarte: Legende 2 Zeilen, frei 1. Taste: drucken, ESC: nicht drucken", ""},
                      CutLegendCase{"MenuCardOverItsLinesPrintsNoLegend", false, 4, kEnter,
                                    "Karte 3: Legende 2 Zeilen, frei 0. Taste: drucken, ESC: nicht drucken",
                                    kItalicOn + kMenuMargin + SpacingOn(2) + kBoldOn + "Tee" + kMenuFirstLineEnd +
                                        kBoldOff + kTeeCodes + kCrLf + kItalicOff + kFormFeed},
                      CutLegendCase{"MenuCardNotPrinted", false, 2, kEscape,
                                    "Karte 3: Legende 2 Zeilen, frei 1. Taste: drucken, ESC: nicht drucken", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the page question -----------------------------------------------------------

struct PageCase {
  // A page number typed at the question, with the beeps and the printing it must cause.
  const char* name;
  const char* typed;
  int beeps;
  bool printed;
};

class ChooseCardPageTest : public CardPrintoutsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ChooseCardPageTest, PrintsAPageSomeCardCarries) {
  const PageCase& c = GetParam();
  f.PutItem(1, 1, "Tee");
  // Makes page 2 the only one that can be printed.
  PutCard(4, 2, 1, {1});
  pc.Type(c.typed).Keys({kEnter});

  printouts::ChooseCardPage(context);

  EXPECT_EQ(pc.Text(4, 23, 34), "Welche Seite wollen Sie drucken ? ");
  // The rest of the row after the question is blank again, so the typed number has been cleared.
  EXPECT_EQ(pc.Text(40, 23, 38), Blanks(38));
  EXPECT_EQ(pc.BeepCount(), c.beeps);
  EXPECT_EQ(pc.Printed(), c.printed ? kItalicOn + MenuLine(kMenuMargin, "Tee") + kItalicOff + kFormFeed : "");
  // One answer ends the question, even when the page is not used: it is not asked again after the
  // beep.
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
  // Counted from 1 in calls to the printer, not in bytes: with 4, the first three writes go
  // through.
  int failingWrite;
  std::string sentBeforeTheRefusal;
};

class PrinterTroubleTest : public CardPrintoutsTest, public ::testing::WithParamInterface<PrintoutCase> {
 protected:
  void SetUp() override {
    f.PutItem(1, 1, "Tee");
    PutCard(1, 1, 1, {1});
    PlaceOnDailyCard({1}, 2);
    // Text in a row that a dialog covers, to show that the screen is put back.
    console::WriteAt(context.console(), 1, 12, "the screen under the dialog");
  }
};

TEST_P(PrinterTroubleTest, AbandonedAtThePrinterErrorDialogNothingIsSent) {
  // One status that reports the printer as not ready, then ESC to give up at the dialog.
  pc.PrinterStatuses({48}).Keys({kEscape});
  GetParam().print(context);
  // The status is asked before the first byte, so not even a control code has gone out.
  EXPECT_EQ(pc.Printed(), "");
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.Text(1, 12, 27), "the screen under the dialog");
}

TEST_P(PrinterTroubleTest, ARefusedWriteEndsThePrintoutWithTheChannelsMessage) {
  pc.FailPrinterWritesFrom(GetParam().failingWrite);
  // Answers the message about the refused write.
  pc.Keys({'x'});
  GetParam().print(context);
  // The printout stops at the refused write. Nothing is sent after it, not even the codes that
  // would switch the print styles off again.
  EXPECT_EQ(pc.Printed(), GetParam().sentBeforeTheRefusal);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.BeepCount(), 1);
  EXPECT_EQ(pc.Text(1, 12, 27), "the screen under the dialog");
}

// Each control code is a write of its own. The daily card begins with three of them and fails at
// the fourth write; the card page begins with one and fails at the second.
INSTANTIATE_TEST_SUITE_P(
    Printouts, PrinterTroubleTest,
    ::testing::Values(
        PrintoutCase{"DailyCard", [](screen_base::ProgramContext& p) { printouts::PrintDailyCard(p, true); }, 4,
                     kWideOn + kBoldOn + kItalicOn},
        PrintoutCase{"CardPage", [](screen_base::ProgramContext& p) { printouts::PrintCardPage(p, 1); }, 2, kItalicOn}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
