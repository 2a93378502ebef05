// The header, settings and printer files as bytes: the exact text written,
// and what the readers accept.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "store/header_file.h"
#include "store/number_text.h"
#include "store/printer_file.h"
#include "store/run_time_error.h"
#include "store/settings_file.h"
#include "store/tables.h"
#include "store_test_files.h"

namespace {

// What ParseDecimal reads from the text, or nothing when it refuses it.
std::optional<double> ParsedDecimal(std::string_view text) {
  double value = 0;
  if (!store::ParseDecimal(text, value)) return std::nullopt;
  return value;
}

using namespace std::string_view_literals;
using base::operator""_cp;
using store_test::Append;
using store_test::CrLfLines;
using store_test::HeaderText;
using store_test::ItemBlock;

constexpr pc::DosDate kToday{22, 12, 2026};

// Each call builds a fresh set from the same fixed date, so two results compare equal. That lets a
// test use one as the start of a read and another as the picture of untouched tables.
store::Tables FirstRunTables() {
  store::Tables tables;
  store::SetDefaults(tables, kToday);
  return tables;
}

// The Epson defaults, as the printer file of a new installation lists them.
const std::vector<std::string> kDefaultControlCodeLines = {
    "12",  "0",  "0",  "0",  "0",  "0",  "10", "0",  "0",  "0",  "0",  "0",  "27", "69", "0",   "27", "70",
    "0",   "15", "0",  "0",  "18", "0",  "0",  "27", "87", "1",  "27", "87", "0",  "27", "119", "1",  "27",
    "119", "0",  "27", "52", "0",  "27", "53", "0",  "27", "45", "1",  "27", "45", "0",  "27",  "32", "0",
    "27",  "32", "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0"};

// Lines come in a fixed order: four head lines, a block of six for each used item slot, six for
// each of the cards 0 to 99, then the names of groups 1 to 68. An item block starts with its slot
// number, since empty slots are left out; cards and groups carry no number and are told apart by
// position alone.
TEST(HeaderFileText, IsWrittenLineByLineWithDotsForEmptyTitlesAndNames) {
  store::Tables tables = FirstRunTables();
  tables.lastBackupDate = 738000;
  tables.itemCount = 2;
  tables.commandProcessorPath = "c:\\dos\\";
  tables.items[3] = {12, 2, "Schnitzel Wiener Art"sv, 12.5, 1};
  tables.items[999] = {999, 35, ""sv, 0.0, 0};
  tables.cards[0].linesUsed = 3;
  tables.cards[1] = {"Menü"_cp, 40, 12, 2, 5, true};
  tables.groups[1] = "Suppen";

  std::vector<std::string> lines = {"1.1 ", "738000", "2", "c:\\dos\\"};
  Append(lines, {"3", "12", "2", "Schnitzel Wiener Art", " 1.2500000000E+01", "1"});
  // An empty item text is written as an empty line; the dot stands in for card titles and group
  // names.
  Append(lines, {"999", "999", "35", "", " 0.0000000000E+00", "0"});
  Append(lines, {"Tageskarte", "34", "3", "0", "0", "0"});
  Append(lines, {std::string("Menü"_cp), "40", "12", "2", "5", "1"});
  for (int card = 2; card < 100; ++card) Append(lines, {".", "0", "0", "0", "0", "0"});
  lines.push_back("Suppen");
  for (int group = 2; group <= 68; ++group) lines.push_back(".");

  const std::string text = store::FormatHeaderFile(tables);
  EXPECT_EQ(text, CrLfLines(lines));

  // The read starts from the same defaults because the comparison covers the whole Tables, and the
  // header text carries neither the settings nor the printer.
  store::Tables read = FirstRunTables();
  ASSERT_TRUE(store::ParseHeaderFile(text, read));
  EXPECT_EQ(read, tables);
}

TEST(SettingsFileText, HoldsTwentyNumberLines) {
  store::ProgramSettings settings = FirstRunTables().settings;
  settings.values[20] = 255;
  EXPECT_EQ(store::FormatSettingsFile(settings), CrLfLines({"40", "0", "3", "3", "0", "1", "55", "0", "1", "0",
                                                            "0",  "0", "0", "0", "0", "0", "0",  "0", "0", "255"}));
}

TEST(SettingsFileText, ANumberKeepsItsLowEightBits) {
  // lines[n] fills values[n + 1]. 300 is 256 + 44 and leaves 44, and -1 wraps to 255. A plus sign
  // is accepted, as are blanks and tabs around the number.
  std::vector<std::string> lines(20, "0");
  lines[0] = "300";
  lines[1] = "-1";
  lines[2] = "+7";
  lines[3] = "  12\t";
  store::ProgramSettings settings;

  store::ParseSettingsFile(CrLfLines(lines), settings);

  EXPECT_EQ(settings.values[1], 44);
  EXPECT_EQ(settings.values[2], 255);
  EXPECT_EQ(settings.values[3], 7);
  EXPECT_EQ(settings.values[4], 12);
}

TEST(PrinterFileText, HoldsTheNameThenSixtySixControlCodeLines) {
  std::vector<std::string> lines = {std::string("Druckerbezeichnung eintragen !")};
  Append(lines, kDefaultControlCodeLines);
  EXPECT_EQ(store::FormatPrinterFile(FirstRunTables().printer), CrLfLines(lines));
}

// Every form of line end a DOS or Unix editor leaves reads the same.
TEST(PrinterFileText, ReadsAnyLineEndAndStopsAtCtrlZ) {
  store::PrinterProfile expected = FirstRunTables().printer;
  expected.printerName = "Star LC-20";
  auto joined = [](const std::string& end, std::string tail) {
    std::string bytes = "Star LC-20" + end;
    for (const std::string& line : kDefaultControlCodeLines) bytes += line + end;
    return bytes + tail;
  };
  std::string mixed = "Star LC-20\n";
  // The ends take turns as CR LF, LF and CR. A code always follows a lone CR, so no CR and LF of
  // two different ends meet and merge into one.
  for (std::size_t i = 0; i < kDefaultControlCodeLines.size(); ++i) {
    mixed += kDefaultControlCodeLines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  std::string withoutLastEnd = joined("\r\n", "");
  withoutLastEnd.resize(withoutLastEnd.size() - 2);

  for (const std::string& bytes : {joined("\r\n", ""), joined("\n", ""), joined("\r", ""), mixed, withoutLastEnd,
                                   joined("\r\n", "\x1A"), joined("\r\n", "\x1A garbage\r\n12\r\n")}) {
    SCOPED_TRACE(bytes.substr(0, 20));
    store::PrinterProfile printer;
    store::ParsePrinterFile(bytes, printer);
    EXPECT_EQ(printer, expected);
  }
}

// The name and 65 codes make 66 lines. The 67th stands behind the Ctrl-Z, so the reader has to
// report it as missing, by its number counted from 1, and not take the 0 that follows.
TEST(PrinterFileText, ACtrlZBeforeTheLastLineEndsTheFileEarly) {
  std::string bytes = "Star\r\n";
  for (int i = 0; i < 65; ++i) bytes += "0\r\n";
  // Two literals, because in a single one the hex escape would take the 0 after it as a further
  // digit.
  bytes +=
      "\x1A"
      "0\r\n";
  store::PrinterProfile printer;
  try {
    store::ParsePrinterFile(bytes, printer);
    FAIL() << "no error";
  } catch (const store::RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), store::RunTimeError::kDiskRead);
    EXPECT_EQ(error.Where(), "line 67");
  }
}

TEST(TextLines, ALineLongerThanItsFieldIsCutAndItsRestSkipped) {
  // Of the 300 characters the name keeps 255. If the other 45 stayed in the input, they would be
  // read as the first control code; the form feed code 12 checked below shows that reading went on
  // at the next line.
  std::vector<std::string> lines = {std::string(300, 'N')};
  Append(lines, kDefaultControlCodeLines);
  store::PrinterProfile printer;
  store::ParsePrinterFile(CrLfLines(lines), printer);
  EXPECT_EQ(printer.printerName.Str(), std::string(255, 'N'));
  EXPECT_EQ(printer.Row(store::PrinterFunction::FormFeed)[0], 12);

  const std::string header = HeaderText("1", ItemBlock(4, 40, std::string(50, 'T')));
  store::Tables tables = FirstRunTables();
  ASSERT_TRUE(store::ParseHeaderFile(header, tables));
  EXPECT_EQ(tables.items[4].text1.Str(), std::string(40, 'T'));
  EXPECT_EQ(tables.items[4].price, 4.5);
}

TEST(HeaderFileText, NumbersKeepTheLowBitsOfTheirFields) {
  // Indexes 0 to 3 are the head, 4 to 9 the one item block, and each card takes six lines from 10
  // on, so card 1 starts at 16. The count 65537 is 2^16 + 1 and reads as 1, which fits the single
  // block.
  std::vector<std::string> lines = store_test::HeaderLines("65537", ItemBlock(1, 1));
  lines[1] = "4294967297";  // lastBackupDate, 32 bits
  lines[6] = "258";         // group of the item, 8 bits
  lines[9] = "513";         // usage count, 8 bits
  lines[10 + 1] = "300";    // card 0 lineCapacity
  lines[10 + 5] = "2";      // card 0 printHeading: only 1 is true
  lines[16 + 5] = "1";      // card 1 printHeading
  store::Tables tables = FirstRunTables();

  ASSERT_TRUE(store::ParseHeaderFile(CrLfLines(lines), tables));

  // The remainder is what stays: 2^32 + 1 gives 1, 258 = 256 + 2 gives 2, 513 = 2 * 256 + 1 gives
  // 1, and 300 = 256 + 44 gives 44.
  EXPECT_EQ(tables.lastBackupDate, 1);
  EXPECT_EQ(tables.itemCount, 1);
  EXPECT_EQ(tables.items[1].group, 2);
  EXPECT_EQ(tables.items[1].usageCount, 1);
  EXPECT_EQ(tables.cards[0].lineCapacity, 44);
  EXPECT_FALSE(tables.cards[0].printHeading);
  EXPECT_TRUE(tables.cards[1].printHeading);
}

TEST(HeaderFileText, AnotherVersionLeavesTheTablesAsTheyWere) {
  // The version line has to be "1.1 " exactly, with one blank at its end. The longer texts that
  // begin with it would pass if the line were cut to four characters before the comparison, as an
  // item text is cut to its field.
  for (const std::string version : {"1.1", "1.1  ", "1.0 ", "1.1 \t", "", "1.1 1.1 1.1 "}) {
    SCOPED_TRACE("\"" + version + "\"");
    std::vector<std::string> lines = store_test::HeaderLines("0", {});
    lines[0] = version;
    store::Tables tables = FirstRunTables();
    EXPECT_FALSE(store::ParseHeaderFile(CrLfLines(lines), tables));
    EXPECT_EQ(tables, FirstRunTables());
  }
}

struct PriceCase {
  double price;
  std::string line;
};

// The 17 characters are a blank or minus sign, one digit, the point, ten digits, the E, the
// exponent's sign and its two digits. The comparison is exact: each line has to read back to the
// very double it was made from.
TEST(PriceLine, IsSeventeenCharactersOfExponentNotationAndReadsBack) {
  const PriceCase cases[] = {
      {12.5, " 1.2500000000E+01"},  {0.0, " 0.0000000000E+00"},  {999.99, " 9.9999000000E+02"},
      {0.05, " 5.0000000000E-02"},  {-3.5, "-3.5000000000E+00"}, {7.0, " 7.0000000000E+00"},
      {100.0, " 1.0000000000E+02"}, {3.99, " 3.9900000000E+00"},
  };
  for (const PriceCase& c : cases) {
    EXPECT_EQ(store::FormatPrice(c.price), c.line);
    EXPECT_EQ(ParsedDecimal(c.line), c.price) << c.line;
  }
}

TEST(PriceLine, KeepsElevenSignificantDigits) {
  // Ten digits follow the point and the rest is rounded: 1.234567890123 goes down to 1.2345678901,
  // while 1.23456789016 goes up to 1.2345678902.
  EXPECT_EQ(store::FormatPrice(1234.56789012345), " 1.2345678901E+03");
  EXPECT_EQ(store::FormatPrice(0.123456789016), " 1.2345678902E-01");
}

TEST(PriceLine, ReadsFixedAndExponentNotation) {
  const PriceCase cases[] = {
      {12.5, "12.5"},  {12.5, "  1.2500000000E+01  "},
      {12.0, "12"},    {-15.0, "-1.5e1"},
      {3.25, "+3.25"}, {0.05, "0.05"},
      {0.5, ".5"},     {100.0, "1E2"},
      {7.0, "7."},     {0.0, "-0"},
  };
  for (const PriceCase& c : cases) EXPECT_EQ(ParsedDecimal(c.line), c.price) << c.line;
}

// Every form of decimal number rounds as the C library rounds it, whether it
// takes the quick way (header prices, short decimals) or the general one.
TEST(NumberText, ReadsDecimalsToTheNearestDouble) {
  for (const std::string text :
       {"0.1", "3.99", "1.2500000000E+01", "1.2500000000E-05", "9.9999999999E+99", "1.7976931348E+308",
        "123456789.123456789", "1.2345678901234567890123", "1e23", "1e22", "0.000000000000000000000001",
        "98765432109876543210", "4.9406564584E-300", "2.2250738585072014E-308", "0.30000000000000004"}) {
    EXPECT_EQ(ParsedDecimal(text), std::strtod(text.c_str(), nullptr)) << text;
    EXPECT_EQ(ParsedDecimal("-" + text), -std::strtod(text.c_str(), nullptr)) << text;
  }
}

// A price that would be written as a number beyond the range of a double
// is refused on reading, so that a save never writes a file that cannot be
// read back.
TEST(NumberText, EveryDecimalItReadsIsWrittenSoThatItReadsBack) {
  // The value itself fits in a double, but rounding to eleven digits makes it 1.7976931349E+308,
  // which is above the largest double, about 1.79769313486232E+308.
  EXPECT_EQ(ParsedDecimal("1.79769313486e308"), std::nullopt);
  EXPECT_EQ(ParsedDecimal("-1.79769313486e308"), std::nullopt);
  for (const std::string text : {"1.7976931348E+308", "4.9406564584E-324", "2.2250738585E-308", "1e-310"}) {
    const auto value = ParsedDecimal(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(ParsedDecimal(store::FormatPrice(*value)), value) << text;
  }
}

// Nearer to zero than the smallest double, a decimal would read as 0: it is
// refused as one beyond the largest is.
TEST(NumberText, RefusesADecimalThatUnderflowsToZero) {
  // The second text lies just under half the smallest double, so it rounds to zero. In the third
  // the exponent alone would be in range, but with the zeros after the point the value is 1e-325.
  for (const std::string text : {"1e-400", "-2.4703282292062327e-324", "0.0000000001e-315"}) {
    EXPECT_EQ(ParsedDecimal(text), std::nullopt) << text;
  }
  EXPECT_EQ(ParsedDecimal("0e-400"), 0.0);
}

// The general way reads the decimal point whatever the locale says, so that
// a program that once sets LC_NUMERIC still reads its files.
TEST(NumberText, ADecimalCommaLocaleReadsTheSameDecimals) {
  const std::vector<std::string> texts = {"1.2345678901234567890123", "98765432109876543210.5", "4.9406564584E-300"};
  std::vector<std::optional<double>> inTheCLocale;
  for (const std::string& text : texts) inTheCLocale.push_back(ParsedDecimal(text));
  // The second name is tried only when the first is not installed. If both fail, the locale is
  // unchanged and the skip has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
    GTEST_SKIP() << "no German locale installed";
  }
  std::vector<std::optional<double>> inGerman;
  for (const std::string& text : texts) inGerman.push_back(ParsedDecimal(text));
  // The locale belongs to the whole process, so it goes back before the checks: a failed one must
  // not leave later tests with a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(inGerman, inTheCLocale);
  EXPECT_EQ(inTheCLocale[0], 1.2345678901234567);
}

TEST(NumberText, RefusesWhatIsNoNumber) {
  // The whole text has to be a finite decimal. strtod alone would take inf, nan and 0x10, and
  // would read 12abc as 12 by stopping at the letters.
  for (const std::string bad : {"", " ", "abc", "1.2.3", "1e", "1e+", "inf", "nan", "0x10", "1,5", "12 5", "--1", "E5",
                                ".", "+", "1e999", "12abc"}) {
    EXPECT_EQ(ParsedDecimal(bad), std::nullopt) << bad;
  }
  for (const std::string bad : {"", " ", "12abc", "+-5", "1.0", "99999999999999999999", "1 2", "-", "0x1"}) {
    EXPECT_EQ(store::ParseInteger(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(store::ParseInteger(" -12 "), -12);
  EXPECT_EQ(store::ParseInteger("007"), 7);
}

TEST(HeaderFileText, BlocksInAnyOrderGiveTheSameTables) {
  std::vector<std::string> ascending;
  std::vector<std::string> shuffled;
  // Each item's number is ten times its slot, so a block stored by its place in the file instead
  // of by its slot line would show up as a difference.
  for (const int slot : {2, 5, 7}) Append(ascending, ItemBlock(slot, slot * 10, "Item " + std::to_string(slot)));
  for (const int slot : {7, 2, 5}) Append(shuffled, ItemBlock(slot, slot * 10, "Item " + std::to_string(slot)));
  store::Tables inOrder = FirstRunTables();
  store::Tables outOfOrder = FirstRunTables();

  ASSERT_TRUE(store::ParseHeaderFile(HeaderText("3", ascending), inOrder));
  ASSERT_TRUE(store::ParseHeaderFile(HeaderText("3", shuffled), outOfOrder));

  EXPECT_EQ(outOfOrder, inOrder);
  EXPECT_EQ(inOrder.items[7].number, 70);
  EXPECT_EQ(inOrder.items[5].text1.Str(), "Item 5");
}

TEST(HeaderFileText, ADotTitleOrNameReadsAsEmpty) {
  store::Tables tables = FirstRunTables();
  // A title that is itself a dot is written just like an empty one, so it comes back empty. Two
  // dots, or a dot and a blank, are other texts and survive the round trip, which means the reader
  // compares the line untrimmed.
  tables.cards[0].title = ".";
  tables.cards[5].title = "..";
  tables.groups[3] = ".";
  tables.groups[4] = ". ";

  store::Tables read = FirstRunTables();
  ASSERT_TRUE(store::ParseHeaderFile(store::FormatHeaderFile(tables), read));

  EXPECT_TRUE(read.cards[0].title.Empty());
  EXPECT_EQ(read.cards[5].title.Str(), "..");
  EXPECT_TRUE(read.groups[3].Empty());
  EXPECT_EQ(read.groups[4].Str(), ". ");
}

}  // namespace
