// The printer parameters screen over the settings screen, its keys and
// editors, and the settings protocol with the printer test as the printer
// receives it, byte for byte.
#include "printouts/printer_parameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "masterdata/masterdata_test_screens.h"
#include "printouts/printer_bytes.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF2;
using console::kF3;
using console_tests::PrintTo;
using console_tests::RunsOutOfKeys;
using masterdata_tests::ExpectRows;
using masterdata_tests::FillWithPattern;
using masterdata_tests::Pad;
using namespace printer_bytes;
using masterdata_tests::TakeSnapshot;
using store::PrinterFunction;

// ---- the screen, written out as the user sees it ---------------------------------

const std::string kDefaultName = "Druckerbezeichnung eintragen !";

// The text before the name is 41 characters long, so the name starts in column 42. Padding to 79
// puts the right border in column 80 whatever the length of the name.
std::string NameRow(const std::string& name) {
  return Pad("│A│  Druckerparameter     Druckername:   " + name, 79) + "║";
}

// The order is that of the letters and of the screen: B stands on row 9 and J on row 17. Each row
// shows three values for on and three for off, right-aligned in three places, the first in columns
// 40 to 42.
const std::vector<std::string> kDefaultFunctionRows = {
    "│B│  Seitenvorschub                     12    0    0       0    0    0         ║",
    "│C│  Zeilenvorschub                     10    0    0       0    0    0         ║",
    "│D│  Fettdruck                          27   69    0      27   70    0         ║",
    "│E│  Schmaldruck                        15    0    0      18    0    0         ║",
    "│F│  Breitschrift                       27   87    1      27   87    0         ║",
    "│G│  Doppelt hoch                       27  119    1      27  119    0         ║",
    "│H│  Kursivdruck                        27   52    0      27   53    0         ║",
    "│I│  Unterstreichen                     27   45    1      27   45    0         ║",
    "│J│  Zeichenabstand                     27   32    0      27   32    0         ║",
};

// Rows 4..23 over a blank screen.
std::vector<std::string> ScreenRows(const std::string& name, const std::vector<std::string>& functionRows) {
  // Five rows of head, nine function rows and six rows of foot make 20, which fills rows 4 to 23.
  std::vector<std::string> rows = {
      Pad("  ┬", 80),
      NameRow(name),
      "│ ├────────────────────────────────────────────────────────────────────────────╢",
      "│ │  Funktion:                         Einschalten:      Ausschalten:          ║",
      "│ │----------------------------------------------------------------------------║",
  };
  rows.insert(rows.end(), functionRows.begin(), functionRows.end());
  for (const char* row : {
           "│ │                                                                            ║",
           "├─┴────────────────────────────────────────────────────────────────────────────╢",
           "│  Bitte geben Sie die Dezimalwerte der Steuerzeichen für Ihren Drucker ein.   ║",
           "│  Durch Eingabe von 0 in alle Werte wird die Funktion gelöscht.               ║",
           "│  [F2]  Ausdruck Einstellungsprotokoll / Druckertest           [ESC] zurück   ║",
           "╘══════════════════════════════════════════════════════════════════════════════╝",
       }) {
    rows.emplace_back(row);
  }
  return rows;
}

// ---- the protocol, from the default control codes ----------------------------------

const std::string kDefaultDoubleHeightLine = "    Doppelt hoch         27   119     1        27   119     0";

// What a test may change: the name, the double-height row.
struct ProtocolVariant {
  // The printed values and the bytes sent come from the same table row, so a test that changes
  // doubleHeightLine has to change highOn and highOff to match.
  std::string name = kDefaultName;
  std::string doubleHeightLine = kDefaultDoubleHeightLine;
  std::string highOn = kHighOn;
  std::string highOff = kHighOff;
};

// Builds the whole printout as one string, control bytes included, so a comparison catches a
// sequence that is missing, doubled or out of place.
std::string ExpectedProtocol(const ProtocolVariant& v = {}) {
  std::string spacingTest = "    Zeichenbreite: ";
  // Each "A" follows its own spacing sequence, with amounts from 1 to 25 in the third byte. The
  // last amount is the one the table still holds after a printout.
  for (std::uint8_t amount = 1; amount <= 25; ++amount) spacingTest += SpacingOn(amount) + "A";
  // The place of each switch-off relative to its line end matters: the title line ends before
  // kBoldOff, whereas the heading of the printer test switches bold off first and ends its line
  // afterwards.
  return kBoldOn + Cp("    PROTOKOLL DRUCKEREINSTELLUNG VOM 22.12.2026 FÜR \"" + v.name + "\"") + kCrLf + kBoldOff +
         kCrLf + kCrLf +                                                                   //
         "    Funktion:             einschalten           ausschalten" + kCrLf +           //
         "    " + std::string(57, '-') + kCrLf +                                           //
         "    Seitenvorschub       12     0     0         0     0     0" + kCrLf +         //
         "    Zeilenvorschub       10     0     0         0     0     0" + kCrLf +         //
         "    Fettdruck            27    69     0        27    70     0" + kCrLf +         //
         "    Schmaldruck          15     0     0        18     0     0" + kCrLf +         //
         "    Breitschrift         27    87     1        27    87     0" + kCrLf +         //
         v.doubleHeightLine + kCrLf +                                                      //
         "    Kursivdruck          27    52     0        27    53     0" + kCrLf +         //
         "    Unterstreichen       27    45     1        27    45     0" + kCrLf +         //
         "    Zeichenabstand       27    32     0        27    32     0" + kCrLf +         //
         kCrLf + kCrLf + kCrLf + kCrLf +                                                   //
         kBoldOn + "    DRUCKERTEST DER EINGEGEBENEN WERTE:" + kBoldOff + kCrLf + kCrLf +  //
         "    Druckertest Normalschrift" + kCrLf +                                         //
         kLineFeed + Cp("    Über dieser Zeile muß ein Zeilenvorschub (Leerzeile) sein.") + kCrLf + kBoldOn +
         "    Druckertest Fettdruck" + kCrLf + kBoldOff +                                 //
         "    " + kCondensedOn + "Druckertest Schmalschrift" + kCrLf + kCondensedOff +    //
         "    " + kWideOn + "Druckertest Breitschrift" + kCrLf + kWideOff +               //
         v.highOn + "    Druckertest doppelt hoch" + kCrLf + v.highOff +                  //
         kItalicOn + "    Druckertest Kursivschrift" + kCrLf + kItalicOff +               //
         "    " + kUnderlineOn + "Druckertest unterstrichen" + kCrLf + kUnderlineOff +    //
         spacingTest + kCrLf + kSpacingOff + kCrLf +                                      //
         "    --> und jetzt werfe ich die Seite ganz aus dem Drucker..., ja ?" + kCrLf +  //
         kFormFeed;
}

class PrinterParametersTest : public ::testing::Test {
 protected:
  // Runs the screen until it leaves or waits for a key the script lacks;
  // true in the latter case.
  bool RunScreen() {
    // Most tests script no leaving key and expect true here, which means the screen is still up
    // and can be examined.
    return RunsOutOfKeys([&] { printouts::PrinterParametersScreen(context); });
  }

  // Third byte of the switch-on half, 0 by default; the printer test overwrites it while printing.
  std::uint8_t SpacingParameter() { return tables.printer.Row(PrinterFunction::CharSpacing)[2]; }

  // The references below are bound to parts of f, so f has to stay the first member: members are
  // initialised in the order of their declaration.
  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = f.context.tables();
};

// ---- the screen ---------------------------------------------------------------------

TEST_F(PrinterParametersTest, ShowsTheLayoutWithTheNameAndTheValuesAndWaitsAtTheBottom) {
  EXPECT_TRUE(RunScreen());
  ExpectRows(pc, 4, ScreenRows(kDefaultName, kDefaultFunctionRows));
  // 31 columns from column 40 cover all six values of the row, both halves with the gap between
  // them.
  EXPECT_EQ(pc.Text(40, 11, 31), " 27   69    0      27   70    0");  // row D, Bold
  // Column 77 of row 22 is the first blank after the last word of the key line, where the cursor
  // rests while the screen waits for a letter.
  EXPECT_EQ(context.console().WhereX(), 77);
  EXPECT_EQ(context.console().WhereY(), 22);
  EXPECT_TRUE(pc.Printed().empty());
}

struct LeaveCase {
  // Becomes the suffix of the test name, for which GoogleTest accepts letters and digits but no
  // blanks.
  const char* name;
  console::KeyCode key;
};

class PrinterParametersLeaveTest : public PrinterParametersTest, public ::testing::WithParamInterface<LeaveCase> {};

// Nothing of the screen stays, not even the join on row 4, and the settings
// screen does not see the key.
TEST_P(PrinterParametersLeaveTest, LeavesTheScreenUnderItExactlyAndLastKeyZero) {
  FillWithPattern(context);
  const auto before = TakeSnapshot(pc);
  // Starts from a value other than zero, so the 0 expected below must have been set by the screen.
  context.lastKey = kF2;
  // The keys before the last one must be ignored, and the last one alone leaves the screen. No key
  // may remain, or the screen would have left too early.
  pc.Keys({'k', 'Z', '[', kF3, console::kCursorLeft, GetParam().key});

  EXPECT_FALSE(RunScreen());

  EXPECT_TRUE(TakeSnapshot(pc) == before);
  EXPECT_EQ(context.lastKey, 0);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, PrinterParametersLeaveTest,
                         ::testing::Values(LeaveCase{"Escape", kEscape}, LeaveCase{"Enter", kEnter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterParametersTest, KeysOutsideTheLettersChangeNothing) {
  const store::Tables before = tables;
  // The keys sit at the edges of the valid range: 'k' follows the last row letter J, '@' comes
  // directly before 'A' in ASCII and '[' directly after 'Z'.
  pc.Keys({'k', 'K', 'z', '@', '[', kF3, console::kCursorLeft, console::kDel});
  EXPECT_TRUE(RunScreen());
  EXPECT_TRUE(tables == before);
  ExpectRows(pc, 4, ScreenRows(kDefaultName, kDefaultFunctionRows));
}

struct RowKeyCase {
  const char* name;
  console::KeyCode key;
  PrinterFunction function;
  // Counts on from row 9 for B, so J, eight letters later, is on row 17.
  int screenRow;
};

class PrinterParametersRowKeyTest : public PrinterParametersTest, public ::testing::WithParamInterface<RowKeyCase> {};

// The first value of the row follows every digit typed, before Enter.
TEST_P(PrinterParametersRowKeyTest, LetterOpensItsRowInEitherCase) {
  const RowKeyCase& c = GetParam();
  // Without Enter the script runs out inside the editor, so the table and the screen are seen in
  // the middle of the input.
  pc.Keys({c.key, '1', '2'});

  EXPECT_TRUE(RunScreen());

  // The digits replace the old value instead of extending it: in row J the default 27 becomes 12.
  // The cursor stays on the last of the three columns, 42.
  EXPECT_EQ(tables.printer.Row(c.function)[0], 12);
  EXPECT_EQ(pc.Text(40, c.screenRow, 3), " 12");
  EXPECT_EQ(context.console().WhereX(), 42);
  EXPECT_EQ(context.console().WhereY(), c.screenRow);
}

INSTANTIATE_TEST_SUITE_P(Keys, PrinterParametersRowKeyTest,
                         ::testing::Values(RowKeyCase{"UpperB", 'B', PrinterFunction::FormFeed, 9},
                                           RowKeyCase{"LowerB", 'b', PrinterFunction::FormFeed, 9},
                                           RowKeyCase{"LowerJ", 'j', PrinterFunction::CharSpacing, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterParametersTest, RowEditsItsSixValuesInTurnAndEndsAfterTheSixth) {
  // Five values are typed and confirmed, among them 255, the largest a byte can hold. The sixth
  // field gets Enter alone and keeps its default 0.
  pc.Keys({'E', '1', kEnter, '2', kEnter, '3', kEnter, '4', kEnter, '2', '5', '5', kEnter, kEnter});

  EXPECT_TRUE(RunScreen());

  EXPECT_EQ(tables.printer.Row(PrinterFunction::Condensed), (store::ControlCodeRow{1, 2, 3, 4, 255, 0}));
  EXPECT_EQ(pc.Row(12), "│E│  Schmaldruck                         1    2    3       4  255    0         ║");
  EXPECT_EQ(context.console().WhereX(), 77);  // back in the loop
  EXPECT_EQ(context.console().WhereY(), 22);
}

TEST_F(PrinterParametersTest, RowOfZerosSendsThreeNulBytesAroundItsTestLine) {
  pc.Keys({'g'});
  // Each of the six fields needs its own 0 and Enter; after the sixth the editor closes, so the F2
  // that follows reaches the screen.
  for (int field = 0; field < 6; ++field) pc.Keys({'0', kEnter});
  pc.Keys({kF2});

  EXPECT_TRUE(RunScreen());

  EXPECT_EQ(tables.printer.Row(PrinterFunction::DoubleHeight), (store::ControlCodeRow{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pc.Row(14), "│G│  Doppelt hoch                        0    0    0       0    0    0         ║");
  ProtocolVariant zeros;
  zeros.doubleHeightLine = "    Doppelt hoch          0     0     0         0     0     0";
  // A function set to zeros is not left out of the printer test: its line is still printed, with
  // three NUL bytes before and after it.
  zeros.highOn = kNuls;
  zeros.highOff = kNuls;
  EXPECT_EQ(pc.Printed(), ExpectedProtocol(zeros));
}

TEST_F(PrinterParametersTest, LowerCaseAEditsTheNameAtItsPlace) {
  // Escape inside the name editor does not leave the screen. It comes before the new text, and
  // nothing of the 30 characters of the default name remains after the shorter one.
  pc.Keys({'a', kEscape}).Type("Epson LX-400").Keys({kEnter});

  EXPECT_TRUE(RunScreen());

  EXPECT_EQ(tables.printer.printerName.View(), "Epson LX-400");
  EXPECT_EQ(pc.Row(5), NameRow("Epson LX-400"));
  EXPECT_EQ(pc.Attr(42, 5), 0x07);
}

// Typing into the last of the 30 columns ends the input without Enter.
TEST_F(PrinterParametersTest, NameOfThirtyCharactersPrintsInFullInsideTheQuotes) {
  const std::string name = "Präzisionsdrucker 24 Nadeln XL";
  ASSERT_EQ(masterdata_tests::Utf8Length(name), 30);
  // No Enter stands before F2. The thirtieth character closes the input, so F2 already goes to the
  // screen and starts the protocol; after a shorter name it would still meet the editor.
  pc.Keys({'A', kEscape}).Type(name).Keys({kF2});

  EXPECT_TRUE(RunScreen());

  EXPECT_EQ(tables.printer.printerName.View(), Cp(name));
  ProtocolVariant named;
  named.name = name;
  EXPECT_EQ(pc.Printed(), ExpectedProtocol(named));
}

// ---- the protocol -----------------------------------------------------------------

TEST_F(PrinterParametersTest, F2PrintsTheProtocolAndThePrinterTestWithTheFirstRunDefaults) {
  pc.Keys({kF2});
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(pc.Printed(), ExpectedProtocol());
  ExpectRows(pc, 4, ScreenRows(kDefaultName, kDefaultFunctionRows));  // shown values are not redrawn
}

TEST_F(PrinterParametersTest, TestPrintoutLeavesTheSpacingParameterAtTwentyFiveForTheNextOpening) {
  // The printout counts the spacing amount up in the table itself and leaves it at 25. The second
  // opening has no keys, so it draws row J from the changed table and stops.
  pc.Keys({kF2, kEscape});
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(SpacingParameter(), 25);

  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(pc.Row(17), "│J│  Zeichenabstand                     27   32   25      27   32    0         ║");
}

TEST_F(PrinterParametersTest, ProtocolShowsTheDateOfToday) {
  tables.today = {3, 7, 1995};
  // Called without the screen. The date must come from tables.today, with day and month printed
  // without leading zeros.
  printouts::PrintPrinterProtocol(context);
  // Cuts at the first line end, which comes before kBoldOff, so the expected text contains kBoldOn
  // but no switch-off.
  const std::string firstLine = pc.Printed().substr(0, pc.Printed().find(kCrLf));
  EXPECT_EQ(firstLine, kBoldOn + Cp("    PROTOKOLL DRUCKEREINSTELLUNG VOM 3.7.1995 FÜR \"" + kDefaultName + "\""));
}

struct NotReadyCase {
  const char* name;
  std::vector<std::uint8_t> statuses;
  console::KeyCode dialogKey;
  // True when the dialog is answered with Enter and the next status is ready; with Escape not a
  // byte may reach the printer.
  bool prints;
};

class PrinterParametersNotReadyTest : public PrinterParametersTest,
                                      public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(PrinterParametersNotReadyTest, DialogDecidesWhetherTheProtocolIsPrinted) {
  const NotReadyCase& c = GetParam();
  for (const std::uint8_t status : c.statuses) pc.PrinterStatuses({status});
  // F2 starts the protocol, which meets the status 48 and opens the dialog; the second key is the
  // answer to it.
  pc.Keys({kF2, c.dialogKey});

  EXPECT_TRUE(RunScreen());

  EXPECT_EQ(pc.Printed(), c.prints ? ExpectedProtocol() : "");
  // 25 shows that the printer test ran to its end. After Escape the amount is still 0, so nothing
  // in the table was touched before the printer was found ready.
  EXPECT_EQ(SpacingParameter(), c.prints ? 25 : 0);
  EXPECT_EQ(pc.BeepCount(), 1);
  ExpectRows(pc, 4, ScreenRows(kDefaultName, kDefaultFunctionRows));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterParametersNotReadyTest,
                         ::testing::Values(NotReadyCase{"AbandonedWithEscape", {48}, kEscape, false},
                                           NotReadyCase{"PutRightAndContinued", {48, 144}, kEnter, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer switched off during the printout ends it with a message; the
// screen goes on and leaves as usual.
TEST_F(PrinterParametersTest, RefusedWriteEndsTheProtocolAndTheScreenGoesOn) {
  FillWithPattern(context);
  const auto before = TakeSnapshot(pc);
  // Four writes pass and the fifth is refused, which falls early in the protocol.
  pc.FailPrinterWritesFrom(5);
  // 'x' answers the message about the broken printout, and Escape then leaves the parameters
  // screen itself.
  pc.Keys({kF2, 'x', kEscape});

  EXPECT_FALSE(RunScreen());

  const std::string printed = pc.Printed();
  EXPECT_FALSE(printed.empty());
  EXPECT_LT(printed.size(), ExpectedProtocol().size());
  // What arrived must be a true beginning of the full protocol: not empty, shorter than the whole
  // and equal to it up to the break. This holds however the text is divided into writes.
  EXPECT_TRUE(ExpectedProtocol().starts_with(printed));
  // Covers both layers at once, since the message box lay over the parameters screen and that
  // screen over the pattern.
  EXPECT_TRUE(TakeSnapshot(pc) == before);
  EXPECT_EQ(context.lastKey, 0);
}

}  // namespace
