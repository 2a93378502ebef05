// The change log: the exact bytes of its records, appending, the switch
// of setting 11, and failures.
#include "store/change_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "store/run_time_error.h"
#include "support/temp_directory.h"

namespace {

using console_tests::PrintTo;
using store::ChangeLog;
using store::ItemEntry;
using store::ItemText;
using store::ProgramSettings;
using store::RunTimeError;
using store::Setting;
using testing_support::TempDirectory;

// The name within the data directory, which is also what a RunTimeError has to report as its file.
const std::string kLogName = "tafelino.pro";

// The settings go to each write call rather than to the constructor, so one ChangeLog can be tried
// with the switch in different positions.
ProgramSettings LogSwitchedTo(std::uint8_t value) {
  ProgramSettings settings;
  settings[Setting::changeLogEnabled] = value;
  return settings;
}

// Converts the text to CP437, the form in which the program holds it, so the sources can spell
// umlauts in UTF-8. Group and price have defaults because a deletion record shows neither.
ItemEntry Item(std::uint16_t number, std::string_view text1Utf8, std::uint8_t group = 1, double price = 0.0) {
  ItemEntry item;
  item.number = number;
  item.group = group;
  item.text1 = base::Utf8ToCp437(text1Utf8);
  item.price = price;
  return item;
}

// The second and third lines of an item are kept apart from its ItemEntry, so only WriteNewItem,
// which records them, takes this argument.
ItemText Text(std::string_view text2Utf8, std::string_view text3Utf8) {
  ItemText text;
  text.text2 = base::Utf8ToCp437(text2Utf8);
  text.text3 = base::Utf8ToCp437(text3Utf8);
  return text;
}

struct NewItemCase {
  const char* name;
  ItemEntry item;
  ItemText text;
  // Converted as a whole before the comparison, so an umlaut counts as one byte in the file.
  std::string expectedUtf8;  // the record with CR LF line ends
};

class NewItemRecord : public ::testing::TestWithParam<NewItemCase> {};

// The file is read right after the call while the DataStore still exists, so the record must be on
// disk when WriteNewItem returns, not only at the end of the run.
TEST_P(NewItemRecord, IsSevenLinesInCp437) {
  TempDirectory dir;
  store::DataStore data(dir.Path());
  ChangeLog(data, "DM").WriteNewItem(LogSwitchedTo(1), GetParam().item, GetParam().text);
  EXPECT_EQ(dir.Read(kLogName), base::Utf8ToCp437(GetParam().expectedUtf8));
}

// The price is right-aligned in eight columns after one blank: 12.50 gets three more blanks,
// 999.99 two. 3.999 is rounded, not cut, to 4.00, and 12345678.50 with its eleven characters
// pushes the currency to the right instead of losing digits. Number and group are not padded, and
// empty texts and a price of zero still get their lines.
INSTANTIATE_TEST_SUITE_P(
    ChangeLog, NewItemRecord,
    ::testing::Values(NewItemCase{"AllFields", Item(42, "Gulaschsuppe", 12, 12.5), Text("mit Brot", "scharf"),
                                  "***** Neuanlage *****\r\n"
                                  "   Nr    : 42\r\n"
                                  "   Text 1: Gulaschsuppe\r\n"
                                  "   Text 2: mit Brot\r\n"
                                  "   Text 3: scharf\r\n"
                                  "   Gruppe: 12\r\n"
                                  "   Preis :    12.50 DM\r\n"},
                      NewItemCase{"TextLineGroupWithoutPriceAndEmptyLines", Item(7, "", 35), Text("", ""),
                                  "***** Neuanlage *****\r\n"
                                  "   Nr    : 7\r\n"
                                  "   Text 1: \r\n"
                                  "   Text 2: \r\n"
                                  "   Text 3: \r\n"
                                  "   Gruppe: 35\r\n"
                                  "   Preis :     0.00 DM\r\n"},
                      NewItemCase{"WidestPriceUmlautsAndFullLines", Item(999, "Käsespätzle", 68, 999.99),
                                  Text(std::string(65, 'x'), "Grüße"),
                                  "***** Neuanlage *****\r\n"
                                  "   Nr    : 999\r\n"
                                  "   Text 1: Käsespätzle\r\n"
                                  "   Text 2: " +
                                      std::string(65, 'x') +
                                      "\r\n"
                                      "   Text 3: Grüße\r\n"
                                      "   Gruppe: 68\r\n"
                                      "   Preis :   999.99 DM\r\n"},
                      NewItemCase{"RoundedToTwoDecimals", Item(1, "A", 2, 3.999), Text("", ""),
                                  "***** Neuanlage *****\r\n"
                                  "   Nr    : 1\r\n"
                                  "   Text 1: A\r\n"
                                  "   Text 2: \r\n"
                                  "   Text 3: \r\n"
                                  "   Gruppe: 2\r\n"
                                  "   Preis :     4.00 DM\r\n"},
                      // A header file may hold an amount wider than the column: written whole.
                      NewItemCase{"WiderThanTheColumn", Item(1, "A", 2, 12345678.5), Text("", ""),
                                  "***** Neuanlage *****\r\n"
                                  "   Nr    : 1\r\n"
                                  "   Text 1: A\r\n"
                                  "   Text 2: \r\n"
                                  "   Text 3: \r\n"
                                  "   Gruppe: 2\r\n"
                                  "   Preis : 12345678.50 DM\r\n"}),
    [](const ::testing::TestParamInfo<NewItemCase>& info) { return info.param.name; });

struct CurrencyCase {
  const char* name;
  std::string currency;  // CP437, as the program hands it over
  // The last line of the record without its CR LF, already in CP437.
  std::string priceLine;
};

class NewItemPriceLine : public ::testing::TestWithParam<CurrencyCase> {};

// The currency follows the price after one blank, whatever its length; the
// price keeps its eight columns.
TEST_P(NewItemPriceLine, EndsWithTheCurrency) {
  // The expected text is compared as it stands, without a conversion: apart from the currency it
  // is plain ASCII, and the lone byte of the pound sign would not be valid UTF-8.
  TempDirectory dir;
  store::DataStore data(dir.Path());
  ChangeLog(data, GetParam().currency).WriteNewItem(LogSwitchedTo(1), Item(42, "Suppe", 12, 12.5), Text("", ""));
  EXPECT_EQ(dir.Read(kLogName),
            "***** Neuanlage *****\r\n   Nr    : 42\r\n   Text 1: Suppe\r\n   Text 2: \r\n   Text 3: \r\n"
            "   Gruppe: 12\r\n" +
                GetParam().priceLine + "\r\n");
}

// One, two and three characters: only the end of the line moves, while 12.50 stays in the same
// columns.
INSTANTIATE_TEST_SUITE_P(ChangeLog, NewItemPriceLine,
                         ::testing::Values(CurrencyCase{"Mark", "DM", "   Preis :    12.50 DM"},
                                           CurrencyCase{"Euro", "EUR", "   Preis :    12.50 EUR"},
                                           CurrencyCase{"PoundSign", "\x9C", "   Preis :    12.50 \x9C"}),
                         [](const ::testing::TestParamInfo<CurrencyCase>& info) { return info.param.name; });

struct DeletionCase {
  const char* name;
  ItemEntry item;
  // Only the second line of the record; the test puts the heading, which is the same for each
  // case, in front.
  std::string expectedUtf8;
};

class DeletionRecord : public ::testing::TestWithParam<DeletionCase> {};

// A deletion names the item by number and first line only, so the caller passes no ItemText.
TEST_P(DeletionRecord, IsTwoLinesWithTheNumberInThreeColumns) {
  TempDirectory dir;
  store::DataStore data(dir.Path());
  ChangeLog(data, "DM").WriteDeletion(LogSwitchedTo(1), GetParam().item);
  EXPECT_EQ(dir.Read(kLogName), base::Utf8ToCp437("***** Datensatz löschen *****\r\n" + GetParam().expectedUtf8));
}

// Unlike in a new item's record, the number is right-aligned in three columns: 7 gets two blanks
// before it, 42 one, 999 none. Two blanks follow it even when the first line is empty, so that
// record ends in blanks before the CR LF.
INSTANTIATE_TEST_SUITE_P(ChangeLog, DeletionRecord,
                         ::testing::Values(DeletionCase{"OneDigit", Item(7, "Suppe"), "   Satz  :   7  Suppe\r\n"},
                                           DeletionCase{"ThreeDigits", Item(999, "Grüner Tee"),
                                                        "   Satz  : 999  Grüner Tee\r\n"},
                                           DeletionCase{"EmptyFirstLine", Item(42, ""), "   Satz  :  42  \r\n"}),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

// A changed price: the number, the first line and the new price in the lines
// of a new item's record, with the data set's currency.
TEST(ChangeLog, APriceChangeIsFourLinesInTheFormOfANewItem) {
  TempDirectory dir;
  store::DataStore data(dir.Path());
  // One object writes both records, and the currency given here must appear in each. The second
  // item has an empty first line, which still gets its own line in the record.
  ChangeLog log(data, "EUR");
  log.WritePriceChange(LogSwitchedTo(1), Item(42, "Grüner Tee", 12, 3.9));
  log.WritePriceChange(LogSwitchedTo(1), Item(7, "", 1, 999.99));
  EXPECT_EQ(dir.Read(kLogName), base::Utf8ToCp437("***** Preisänderung *****\r\n   Nr    : 42\r\n"
                                                  "   Text 1: Grüner Tee\r\n   Preis :     3.90 EUR\r\n"
                                                  "***** Preisänderung *****\r\n   Nr    : 7\r\n"
                                                  "   Text 1: \r\n   Preis :   999.99 EUR\r\n"));
}

TEST(ChangeLog, RecordsAreAppendedAfterTheLinesThatAreThere) {
  TempDirectory dir;
  store::DataStore data(dir.Path());
  // Written past the ChangeLog, like a log left by an earlier run; the test fails if the first
  // record replaces the file instead of extending it.
  const std::string earlier = base::Utf8ToCp437("***** Datensatz löschen *****\r\n   Satz  :   1  Alt\r\n");
  dir.Write(kLogName, earlier);
  ChangeLog log(data, "DM");
  log.WriteNewItem(LogSwitchedTo(1), Item(2, "Neu", 3, 1.0), Text("", ""));
  log.WriteDeletion(LogSwitchedTo(1), Item(2, "Neu"));
  // Only the heading with the umlaut needs converting; the other parts are ASCII, whose bytes are
  // the same in CP437.
  EXPECT_EQ(dir.Read(kLogName), earlier +
                                    "***** Neuanlage *****\r\n   Nr    : 2\r\n   Text 1: Neu\r\n   Text 2: \r\n"
                                    "   Text 3: \r\n   Gruppe: 3\r\n   Preis :     1.00 DM\r\n" +
                                    base::Utf8ToCp437("***** Datensatz löschen *****\r\n") + "   Satz  :   2  Neu\r\n");
}

// The switch is an exact comparison with 1, not a test for nonzero: 2 and 255 must be as silent as
// 0.
TEST(ChangeLog, OnlySettingValueOneWritesAndOtherwiseNoFileIsCreatedOrTouched) {
  for (const std::uint8_t value : {0, 2, 255}) {
    // A new directory for each value, so that is_empty also catches a file created by the
    // DataStore or by any of the three write calls.
    TempDirectory dir;
    store::DataStore data(dir.Path());
    ChangeLog log(data, "DM");
    log.WriteNewItem(LogSwitchedTo(value), Item(1, "A"), Text("", ""));
    log.WriteDeletion(LogSwitchedTo(value), Item(1, "A"));
    log.WritePriceChange(LogSwitchedTo(value), Item(1, "A", 1, 2.0));
    // Turned into an int for the message, as a std::uint8_t would be printed as a character.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "setting " << int{value};

    dir.Write(kLogName, "alt\r\n");
    // The time catches what the contents cannot: a log rewritten with the same bytes would read
    // the same but have a new time.
    const auto written = std::filesystem::last_write_time(dir / kLogName);
    log.WriteDeletion(LogSwitchedTo(value), Item(1, "A"));
    EXPECT_EQ(dir.Read(kLogName), "alt\r\n");
    EXPECT_EQ(std::filesystem::last_write_time(dir / kLogName), written);
  }
}

TEST(ChangeLog, AFileThatCannotBeOpenedIsADiskWriteErrorNamingTheLog) {
  TempDirectory dir;
  store::DataStore data(dir.Path());
  // A directory of that name makes opening the log for writing fail for any user, whereas removed
  // write permission would not stop root.
  std::filesystem::create_directory(dir / kLogName);
  try {
    ChangeLog(data, "DM").WriteNewItem(LogSwitchedTo(1), Item(1, "A"), Text("", ""));
    // Reached only when nothing was thrown; without this line a silently lost record would pass
    // the test.
    FAIL() << "the failed open was taken for a success";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), RunTimeError::kDiskWrite);
    EXPECT_EQ(error.File(), kLogName);
  }
}

// A full disk, made with the file size limit: a record that does not fit at
// all, and one of which only a part fits, are both a failure, the log keeps
// no half record, and another try once there is room writes the record once.
TEST(ChangeLog, AWriteThatFailsOrStopsShortIsADiskWriteErrorAndTheRecordIsKeptForAnotherTry) {
  // With room 0 not one byte of the record can be added. With room 10 the limit is 1010 bytes, and
  // the 54-byte record could get no further than its first ten characters, "***** Date".
  for (const std::size_t room : {0, 10}) {
    TempDirectory dir;
    store::DataStore data(dir.Path());
    const std::string earlier(1000, 'x');
    dir.Write(kLogName, earlier);

    // The limit holds for the whole process, so the old one is kept to be put back before the test
    // goes on.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the store can report, so this must come before the limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starts as a copy so that only the soft limit changes. The hard limit stays where it was,
    // which is what allows an ordinary user to raise the soft one again.
    struct rlimit small = saved;
    small.rlim_cur = earlier.size() + room;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The error is kept rather than checked in the handler: a failed ASSERT returns from the test
    // at once and would leave the limit and the ignored signal in force for the tests that follow.
    std::optional<RunTimeError> failure;
    try {
      ChangeLog(data, "DM").WriteDeletion(LogSwitchedTo(1), Item(7, "Suppe"));
    } catch (const RunTimeError& error) {
      failure = error;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Put back after the limit, so no moment remains in which the small limit meets a signal that
    // ends the process.
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(failure) << "room " << room << ": the failed write was taken for a success";
    EXPECT_EQ(failure->ErrorCode(), RunTimeError::kDiskWrite);
    EXPECT_EQ(failure->File(), kLogName);
    // For room 10 this means that any bytes which did get written have been taken off again,
    // leaving the 1000 from before.
    EXPECT_EQ(dir.Read(kLogName), earlier) << "room " << room;
    // The ChangeLog was a temporary and is gone by now, so the unwritten record has to be kept by
    // the DataStore. With the old limit back there is room for it.
    data.WritePending();
    // Comparing the whole file shows that the record is there once and complete. \x94 is ö in
    // CP437; the escape ends before the s, which is not a hexadecimal digit.
    EXPECT_EQ(dir.Read(kLogName), earlier + "***** Datensatz l\x94schen *****\r\n   Satz  :   7  Suppe\r\n")
        << "room " << room;
  }
}

}  // namespace
