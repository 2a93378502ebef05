// The real program in a pseudo-terminal with its printer spooling to a file:
// an item entered on the item screen, placed on the daily card and printed
// there with the date; the file holds exactly the daily card's bytes, with
// DM or the currency TAFELINO_CURRENCY names.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "printouts/printer_bytes.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

constexpr const char* kSpoolName = "drucker.prn";

using namespace printer_bytes;

// The print date: the system date, without leading zeros.
std::string TodayAsPrinted() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
         std::to_string(local.tm_year + 1900);
}

// The daily card with the soup, for the first run's settings (margin 3,
// spacing 3 and condensed second lines) and control codes, priceLead
// between the dots and the price, printed on date. One two-line entry on 34
// lines: spread.
std::string ExpectedDailyCard(const std::string& priceLead, const std::string& date) {
  const std::string margin = Blanks(3);
  return kWideOn + kBoldOn + kItalicOn + margin + "  TAGESKARTE" + kWideOff + "  vom " + date + kCrLf + kWideOn +
         kCrLf + margin + " Wir empfehlen heute:" + kItalicOff + kWideOff + Lines(2) +  //
         margin + std::string(51, '-') + Lines(3) +                                     //
         margin + "Gulaschsuppe " + Dots(27) + priceLead + " 12.50" + kCrLf +           //
         margin + SpacingOn(3) + kCondensedOn + Cp("mit Brötchen") + Blanks(38) +       //
         kCondensedOff + kSpacingOff + Lines(3) +                                       //
         kBoldOff + kFormFeed;
}

// The currency setting, unset for std::nullopt, and the lead it gives.
struct CurrencyCase {
  const char* name;
  std::optional<std::string> setting;
  std::string priceLead;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class DailyCardTest : public ::testing::TestWithParam<CurrencyCase> {
 protected:
  PtyOptions Options() const {
    PtyOptions options;
    options.workingDirectory = directory.Path();
    options.environment = {{"TAFELINO_PRINTER", (directory.Path() / kSpoolName).string()}};
    if (GetParam().setting) options.environment.emplace_back("TAFELINO_CURRENCY", *GetParam().setting);
    return options;
  }

  // Main menu F2, the master-data menu's F2, the item screen's F2; the item
  // stored with F2 and both screens left with ESC.
  static void EnterTheSoup(PtyTerminal& terminal) {
    ASSERT_NO_FATAL_FAILURE(StoreTheSoup(terminal));
    terminal.Send(kEscape);
    ASSERT_TRUE(terminal.WaitFor([&] {
      return terminal.Text(36, 12, 19) == "S T A M M D A T E N" && terminal.Text(9, 19, 13) != "F2: Neuanlage";
    })) << terminal.Row(19);
    terminal.Send(kEscape);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Text(36, 12, 19) != "S T A M M D A T E N"; }));
    WaitForMainMenu(terminal);
  }

  // "e", line 1, the search text and "o".
  static void PlaceTheSoup(PtyTerminal& terminal) {
    terminal.Send("e");
    ASSERT_TRUE(terminal.WaitForText(3, 23, "  Zeile:")) << terminal.Row(23);
    terminal.Send("1\r");
    ASSERT_TRUE(terminal.WaitForText(17, 23, "Suchbegriff/nummer: ")) << terminal.Row(23);
    terminal.Send("suppe\r");
    ASSERT_TRUE(terminal.WaitForText(58, 23, "(o)k  (W)eitersuchen")) << terminal.Row(23);
    EXPECT_EQ(terminal.Text(4, 23, 15), " \"Gulaschsuppe\"");
    terminal.Send("o");
    // The row may arrive in pieces: wait for all of it.
    ASSERT_TRUE(terminal.WaitFor([&] {
      return terminal.Text(7, 7, 3) == " 42" && terminal.Text(18, 7, 12) == "Gulaschsuppe" &&
             terminal.Text(61, 7, 5) == "12.50";
    })) << terminal.Row(7);
  }

  testing_support::TempDirectory directory;
};

TEST_P(DailyCardTest, AnItemPlacedOnTheDailyCardIsPrintedWithTheDate) {
  // The program prints the system date of the moment it prints: the one
  // before the start or the one after the printout, which differ only for
  // a run across midnight.
  const std::string dayBefore = TodayAsPrinted();
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  EnterTheSoup(terminal);

  terminal.Send(kF4);
  ASSERT_TRUE(
      terminal.WaitForText(1, 23, "│ [E]inf [L]ösch [G]esamtlösch [D]atum  Seite [1/2]  Druck: [M]it o[H]ne Datum ║"))
      << terminal.Row(23);
  PlaceTheSoup(terminal);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / kSpoolName));

  terminal.Send("m");
  // The card ends with its form feed.
  ASSERT_TRUE(terminal.WaitFor([&] { return directory.Read(kSpoolName).ends_with(kFormFeed); }))
      << directory.Read(kSpoolName).size();
  ASSERT_TRUE(terminal.WaitUntilInputRead());
  const std::string dayAfter = TodayAsPrinted();
  std::string expected = ExpectedDailyCard(GetParam().priceLead, dayBefore);
  if (directory.Read(kSpoolName) != expected) expected = ExpectedDailyCard(GetParam().priceLead, dayAfter);
  EXPECT_EQ(directory.Read(kSpoolName), expected);
  EXPECT_EQ(terminal.Bells(), 0);
  EXPECT_EQ(terminal.Text(7, 7, 3), " 42");

  terminal.Send("b");
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  EXPECT_EQ(directory.Read(kSpoolName), expected);
}

INSTANTIATE_TEST_SUITE_P(Currencies, DailyCardTest,
                         ::testing::Values(CurrencyCase{"Unset", std::nullopt, " DM  "},
                                           CurrencyCase{"Euro", "EUR", " EUR "}),
                         [](const ::testing::TestParamInfo<CurrencyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
