// Day numbers, their inverse, and the date entry driven by scripted keys.
#include "console/calendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "console/console_test_support.h"
#include "console/keys.h"
#include "store/tables.h"
#include "support/scripted_machine.h"

namespace {

using console::kBackspace;
using console::kCursorLeft;
using console::kEnter;
using console::kEscape;
using console::KeyCode;
using console::kF1;
using console_tests::PrintTo;
using console_tests::RunsOutOfKeys;
using console_tests::Script;
using testing_support::ScriptedMachine;

// Card entries store their dates as store::DayNumber. A different return type would mean a silent
// conversion there, so it stops the build here.
static_assert(std::is_same_v<decltype(console::DateToDayNumber(1, 1, 1)), store::DayNumber>);

// The three parts have the type that the calendar functions take and fill in. The defaulted
// equality also gives the != used in the round-trip test.
struct Date {
  std::uint16_t day;
  std::uint16_t month;
  std::uint16_t year;
  friend bool operator==(const Date&, const Date&) = default;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing date would be printed
// as raw bytes.
void PrintTo(const Date& date, std::ostream* out) { *out << date.day << '.' << date.month << '.' << date.year; }

// DayNumberToDate returns its result through three references. Wrapping it gives one value that
// can be compared in a single expectation.
Date FromDayNumber(std::int32_t n) {
  Date date{};
  console::DayNumberToDate(n, date.day, date.month, date.year);
  return date;
}

struct DayNumberCase {
  Date date;
  std::int32_t dayNumber;
};

// Each number is the count of days with 1.1.1 as day 1, plus 306. The pair 730485 and 730486 shows
// that 29.2.2000 exists, as 1 March comes directly after it.
const std::vector<DayNumberCase> kDayNumbers = {
    {{1, 1, 1}, 307},       {{1, 1, 1900}, 693902},   {{1, 1, 1992}, 727504},
    {{5, 3, 1993}, 727933}, {{1, 1, 2000}, 730426},   {{29, 2, 2000}, 730485},
    {{1, 3, 2000}, 730486}, {{31, 12, 2100}, 767315}, {{1, 3, 1902}, 694691},
};

TEST(Calendar, DayNumbersOfKnownDatesBothWays) {
  for (const DayNumberCase& c : kDayNumbers) {
    EXPECT_EQ(console::DateToDayNumber(c.date.day, c.date.month, c.date.year), c.dayNumber)
        << testing::PrintToString(c.date);
    EXPECT_EQ(FromDayNumber(c.dayNumber), c.date) << c.dayNumber;
  }
}

// February 1993 has 28 days, so day 31 lies 3 days beyond it and equals 3 March, 727931. Such
// dates do occur: EnterDate accepts 31.02.2026.
TEST(Calendar, ADayBeyondItsMonthCountsIntoTheNextMonth) {
  EXPECT_EQ(console::DateToDayNumber(31, 2, 1993), 727931);
  EXPECT_EQ(console::DateToDayNumber(3, 3, 1993), 727931);
  EXPECT_EQ(console::DateToDayNumber(30, 2, 2000), console::DateToDayNumber(1, 3, 2000));
}

// The Gregorian rule is written out here apart from the code under test, so that an error there is
// not repeated in the expectation: 1900 is no leap year, 2000 is one.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Calls visit with every date of the years 1..2100 in calendar order.
template <typename Visit>
void ForEachDate(Visit&& visit) {
  // The range ends with 2100 because that is the last year the date entry accepts; 2101 is
  // refused.
  for (int year = 1; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        visit(
            Date{static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(year)});
      }
    }
  }
}

TEST(Calendar, ConsecutiveDatesHaveConsecutiveDayNumbers) {
  std::int32_t expected = 307;  // 1 January of year 1
  int failures = 0;
  ForEachDate([&](const Date& date) {
    const std::int32_t n = console::DateToDayNumber(date.day, date.month, date.year);
    // The first five mismatches are reported one by one, which keeps a general failure from
    // flooding the output with up to 767009 messages.
    if (n != expected && failures++ < 5) ADD_FAILURE() << testing::PrintToString(date) << " gives " << n;
    // Continuing from the number actually returned, not from the expected one, means a single jump
    // is reported once and not for every date after it.
    expected = n + 1;
  });
  EXPECT_EQ(expected, 767316);  // the day after 31 December 2100
}

TEST(Calendar, EveryDateOfTheYears1To2100ComesBackUnchanged) {
  int failures = 0;
  ForEachDate([&](const Date& date) {
    const Date back = FromDayNumber(console::DateToDayNumber(date.day, date.month, date.year));
    // The count is raised only for a mismatch, since && skips its right side otherwise. It goes on
    // past the five messages, so the check after the loop shows the full number.
    if (back != date && failures++ < 5) {
      ADD_FAILURE() << testing::PrintToString(date) << " comes back as " << testing::PrintToString(back);
    }
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(FromDayNumber(console::DateToDayNumber(28, 2, 2037)), (Date{28, 2, 2037}));
}

// Two digits are a minimum, not a limit: 5 becomes "05", but 123 is written whole. The cursor ends
// directly behind the last digit.
TEST(Calendar, WriteTwoDigits) {
  const std::vector<std::pair<std::uint16_t, std::string>> cases = {{0, "00"}, {5, "05"}, {10, "10"}, {123, "123"}};
  for (const auto& [n, text] : cases) {
    ScriptedMachine pc;
    console::WriteTwoDigits(pc.machine.console, n);
    EXPECT_EQ(pc.Text(1, 1, 4), text + std::string(4 - text.size(), ' ')) << n;
    EXPECT_EQ(pc.machine.console.WhereX(), 1 + static_cast<int>(text.size()));
  }
}

// ---- reading one part -----------------------------------------------------

constexpr KeyCode kAltC = 300 + 46;  // extended: 0 and scan code 46, the code of "."
// Extended keys are held as 300 plus the scan code, so this is 347. A reader that looked at the
// scan code alone would take it for "/" and end the part.
constexpr KeyCode kAltV = 300 + 47;  // scan code 47, the code of "/"

// The value alone does not show which key ended the part. The number of keys left does: a part
// ended by its fourth digit leaves the following Enter unread.
struct DateNumberCase {
  const char* name;
  std::vector<KeyCode> keys;
  std::uint16_t value;
  const char* shown;  // columns 1..6 of the row, the part starting at column 3
  int cursorColumn;
  std::size_t keysLeft;
};

// Zeros before the first other digit are neither shown nor counted: 0, 7 shows "7" with the cursor
// in column 4, and 0, 0, 0, 1, 2 gives 12 with room for two more digits. After a digit they count,
// so 5, 0, 0 gives 500.
const std::vector<DateNumberCase> kDateNumberCases = {
    {"EnterEnds", {'1', '2', kEnter}, 12, "=>12  ", 5, 0},
    {"BlankEnds", {'1', '2', ' '}, 12, "=>12  ", 5, 0},
    {"FullStopEnds", {'1', '2', '.'}, 12, "=>12  ", 5, 0},
    {"SlashEnds", {'1', '2', '/'}, 12, "=>12  ", 5, 0},
    {"AFourthDigitEnds", {'1', '9', '9', '5', kEnter}, 1995, "=>1995", 7, 1},
    {"ALeadingZeroIsNotShown", {'0', '7', '.'}, 7, "=>7   ", 4, 0},
    {"ZerosAfterADigitAreShown", {'5', '0', '0', kEnter}, 500, "=>500 ", 6, 0},
    {"LeadingZerosDoNotCountTowardsTheFourDigits", {'0', '0', '0', '1', '2', kEnter}, 12, "=>12  ", 5, 0},
    {"BackspaceErasesTheLastDigit", {'1', '2', kBackspace, kEnter}, 1, "=>1   ", 4, 0},
    {"CursorLeftErasesTheLastDigit", {'1', '2', kCursorLeft, kEnter}, 1, "=>1   ", 4, 0},
    {"BackspaceAtTheStartErasesNothing", {kBackspace, kCursorLeft, '4', kEnter}, 4, "=>4   ", 4, 0},
    {"OtherKeysAreIgnored", {kEscape, 'a', kF1, kAltC, kAltV, '3', kEnter}, 3, "=>3   ", 4, 0},
    {"NothingTypedGivesZero", {kEnter}, 0, "=>    ", 3, 0},
};

class DateNumberTest : public testing::TestWithParam<DateNumberCase> {};

TEST_P(DateNumberTest, ReadsThePart) {
  const DateNumberCase& c = GetParam();
  ScriptedMachine pc;
  // These two characters put the part at column 3. They also reveal a backspace that goes back
  // beyond the start of the part, since it would damage them.
  pc.machine.console.Write("=>");
  Script(pc, c.keys);
  EXPECT_EQ(console::ReadDateNumber(pc.machine), c.value);
  EXPECT_EQ(pc.Text(1, 1, 6), c.shown);
  EXPECT_EQ(pc.machine.console.WhereX(), c.cursorColumn);
  EXPECT_EQ(pc.KeysLeft(), c.keysLeft);
}

INSTANTIATE_TEST_SUITE_P(Keys, DateNumberTest, testing::ValuesIn(kDateNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- entering a date ------------------------------------------------------

// The daily card asks for its date at column 48 of row 23; the system date
// of the scripted machine is 22.12.2026.
constexpr int kDateColumn = 48;
constexpr int kDateRow = 23;

// A refused part rings the bell once and is asked again, so bells is the number of refusals in the
// row. The column is 58 after a full ten-character date and 57 after a three-digit year.
struct EnterDateCase {
  const char* name;
  std::vector<KeyCode> keys;
  Date date;
  const char* shown;  // columns 48..57
  int cursorColumn;
  int bells;
  std::size_t keysLeft;
};

// The parts are checked separately, against 31, 12 and 2100, so 31.02.2026 passes. Years of one or
// two digits get 1900 added, as 99 becomes 1999 while 100 stays 100, and a part of 0 keeps the
// system date's value. The day 1234 ends itself at its fourth digit, is refused, and the 9 after
// it starts afresh.
const std::vector<EnterDateCase> kEnterDateCases = {
    {"ThreeEntersTakeTheSystemDate", {kEnter, kEnter, kEnter}, {22, 12, 2026}, "22.12.2026", 58, 0, 0},
    {"ATwoDigitYearLiesInThe1900s", {'5', kEnter, '3', kEnter, '9', '3', kEnter}, {5, 3, 1993}, "05.03.1993", 58, 0, 0},
    {"AnyEndingKeySeparates", {'5', '/', '3', ' ', '9', '3', '.'}, {5, 3, 1993}, "05.03.1993", 58, 0, 0},
    {"AFourDigitYearEndsWithoutEnter",
     {'1', kEnter, '1', kEnter, '1', '9', '9', '5', kEnter},
     {1, 1, 1995},
     "01.01.1995",
     58,
     0,
     1},
    {"ALeadingZeroIsRewrittenAsTwoDigits", {'0', '7', '.', kEnter, kEnter}, {7, 12, 2026}, "07.12.2026", 58, 0, 0},
    {"Day32IsRefused",
     {'3', '2', kEnter, '3', '1', kEnter, '2', kEnter, kEnter},
     {31, 2, 2026},
     "31.02.2026",
     58,
     1,
     0},
    {"Month13IsRefused", {kEnter, '1', '3', kEnter, '4', kEnter, kEnter}, {22, 4, 2026}, "22.04.2026", 58, 1, 0},
    {"Year2101IsRefused",
     {kEnter, kEnter, '2', '1', '0', '1', '2', '1', '0', '0'},
     {22, 12, 2100},
     "22.12.2100",
     58,
     1,
     0},
    {"AFourDigitDayIsRefused",
     {'1', '2', '3', '4', '9', kEnter, kEnter, kEnter},
     {9, 12, 2026},
     "09.12.2026",
     58,
     1,
     0},
    {"AThreeDigitYearStaysAsTyped", {kEnter, kEnter, '1', '5', '0', kEnter}, {22, 12, 150}, "22.12.150 ", 57, 0, 0},
    {"Year100", {kEnter, kEnter, '1', '0', '0', kEnter}, {22, 12, 100}, "22.12.100 ", 57, 0, 0},
    {"Year99", {kEnter, kEnter, '9', '9', kEnter}, {22, 12, 1999}, "22.12.1999", 58, 0, 0},
    {"ZeroKeepsTheSystemYear", {kEnter, kEnter, '0', kEnter}, {22, 12, 2026}, "22.12.2026", 58, 0, 0},
    {"ErasedDigitsKeepTheSystemPart",
     {'5', kBackspace, kEnter, kEnter, kEnter},
     {22, 12, 2026},
     "22.12.2026",
     58,
     0,
     0},
    {"EscCannotAbandonTheEntry",
     {kEscape, '5', kEnter, kEscape, kEnter, kEnter},
     {5, 12, 2026},
     "05.12.2026",
     58,
     0,
     0},
};

class EnterDateTest : public testing::TestWithParam<EnterDateCase> {};

TEST_P(EnterDateTest, GivesTheDateShownAsTwoDigitsTwoDigitsFourDigits) {
  const EnterDateCase& c = GetParam();
  ScriptedMachine pc;
  // EnterDate takes no position; it writes from wherever the cursor stands.
  pc.machine.console.GotoXY(kDateColumn, kDateRow);
  Script(pc, c.keys);
  Date date{1, 1, 1};  // not offered: the entry starts from the system date
  console::EnterDate(pc.machine, date.day, date.month, date.year);
  EXPECT_EQ(date, c.date);
  EXPECT_EQ(pc.Text(kDateColumn, kDateRow, 10), c.shown);
  EXPECT_EQ(pc.machine.console.WhereX(), c.cursorColumn);
  EXPECT_EQ(pc.machine.console.WhereY(), kDateRow);
  EXPECT_EQ(pc.BellCount(), c.bells);
  EXPECT_EQ(pc.BeepCount(), 0);
  EXPECT_EQ(pc.KeysLeft(), c.keysLeft);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterDateTest, testing::ValuesIn(kEnterDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepted day has already been rewritten as "05." when month 13 is refused. Only the month's
// two cells are blanked, and the cursor returns to column 51, three after the start.
TEST(EnterDate, ARefusedPartIsBlankedAndAskedAgainInPlace) {
  ScriptedMachine pc;
  pc.machine.console.GotoXY(kDateColumn, kDateRow);
  pc.Keys({'5', kEnter, '1', '3', kEnter});
  std::uint16_t day = 0;
  std::uint16_t month = 0;
  std::uint16_t year = 0;
  EXPECT_TRUE(RunsOutOfKeys([&] { console::EnterDate(pc.machine, day, month, year); }));
  EXPECT_EQ(pc.Text(kDateColumn, kDateRow, 8), "05.     ");
  EXPECT_EQ(pc.machine.console.WhereX(), kDateColumn + 3);
  EXPECT_EQ(pc.BellCount(), 1);
}

// Day and month have been completed to two digits, but the year still shows "93". It becomes 1993
// only when a key ends that part.
TEST(EnterDate, TheTypedDigitsShowAsTheyAreTyped) {
  ScriptedMachine pc;
  pc.machine.console.GotoXY(kDateColumn, kDateRow);
  pc.Keys({'5', kEnter, '3', kEnter, '9', '3'});
  std::uint16_t day = 0;
  std::uint16_t month = 0;
  std::uint16_t year = 0;
  EXPECT_TRUE(RunsOutOfKeys([&] { console::EnterDate(pc.machine, day, month, year); }));
  EXPECT_EQ(pc.Text(kDateColumn, kDateRow, 10), "05.03.93  ");
}

}  // namespace
