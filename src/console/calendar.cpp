#include "console/calendar.h"

#include "console/text_format.h"

namespace console {

namespace {

constexpr std::uint8_t kEnterChar = 13;
constexpr std::uint8_t kBackspaceChar = 8;
constexpr std::uint8_t kCursorLeftScanCode = 75;
// Years run from 1 March to the end of February (January and February are
// months 13 and 14 of the year before); 1 March of a year is its base + 123.
constexpr std::int64_t kMarchFirstInYear = 123;

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The day number of 1 March of the March-based year, less 123.
constexpr std::int64_t YearBase(std::int64_t marchYear) {
  return 365 * marchYear + FloorDiv(marchYear, 4) - FloorDiv(marchYear, 100) + FloorDiv(marchYear, 400) - 122;
}

// floor((month + 1) * 30.60001) in exact integers, for the March-based
// months 3..14: 122, 153, ..., 459.
constexpr std::int64_t MonthOffset(std::int64_t marchMonth) { return (marchMonth + 1) * 3060001 / 100000; }

static_assert(MonthOffset(3) == 122 && MonthOffset(7) == 244 && MonthOffset(14) == 459);

bool IsDigit(std::uint8_t character) { return character >= '0' && character <= '9'; }

bool EndsDateNumber(std::uint8_t character) {
  return character == kEnterChar || character == ' ' || character == '.' || character == '/';
}

// Blanks the part's field, rings the bell and leaves the cursor at (x, y).
void RefuseDatePart(pc::TextConsole& console, int x, int y) {
  console.GotoXY(x, y);
  console.Write("    \a\b\b\b\b");
}

// Reads one part until it is at most limit; 0 means the part was left empty.
std::uint16_t ReadDatePart(pc::Machine& machine, int x, int y, std::uint16_t limit) {
  for (;;) {
    const std::uint16_t value = ReadDateNumber(machine);
    if (value <= limit) return value;
    RefuseDatePart(machine.console, x, y);
  }
}

// Day or month: the typed value (0 keeps part), rewritten as two digits and
// a full stop at (x, y); x moves behind the full stop.
void EnterDayOrMonth(pc::Machine& machine, int& x, int y, std::uint16_t limit, std::uint16_t& part) {
  const std::uint16_t value = ReadDatePart(machine, x, y, limit);
  if (value != 0) part = value;
  machine.console.GotoXY(x, y);
  WriteTwoDigits(machine.console, part);
  machine.console.Write('.');
  x = machine.console.WhereX();
}

// The year: 0 keeps the system year, 1..99 lie in the 1900s, 100..2100 stand
// as typed.
void EnterYear(pc::Machine& machine, int x, int y, std::uint16_t& year) {
  constexpr std::uint16_t kLastYear = 2100;
  const std::uint16_t value = ReadDatePart(machine, x, y, kLastYear);
  auto& console = machine.console;
  if (value == 0) {
    console.Write(RightAligned(year, 4));
  } else if (value < 100) {
    year = static_cast<std::uint16_t>(1900 + value);
    console.GotoXY(x, y);
    console.Write(RightAligned(year, 4));
  } else {
    year = value;
  }
}

}  // namespace

std::int32_t DateToDayNumber(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
  const bool januaryOrFebruary = month < 3;
  const std::int64_t marchMonth = januaryOrFebruary ? month + 12 : month;
  const std::int64_t marchYear = januaryOrFebruary ? year - 1 : year;
  return static_cast<std::int32_t>(day + MonthOffset(marchMonth) + YearBase(marchYear));
}

void DayNumberToDate(std::int32_t dayNumber, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year) {
  const std::int64_t n = dayNumber;
  // floor(n / 365.2425) is off by one year near 1 March; the loops settle it.
  std::int64_t marchYear = FloorDiv(n * 10000, 3652425);
  while (n - YearBase(marchYear) < kMarchFirstInYear) --marchYear;
  while (n - YearBase(marchYear + 1) >= kMarchFirstInYear) ++marchYear;
  const std::int64_t dayOfYear = n - YearBase(marchYear);            // 123..488
  const std::int64_t marchMonth = dayOfYear * 100000 / 3060001 - 1;  // floor(r / 30.60001) - 1
  day = static_cast<std::uint16_t>(dayOfYear - MonthOffset(marchMonth));
  const bool januaryOrFebruary = marchMonth > 12;
  month = static_cast<std::uint16_t>(januaryOrFebruary ? marchMonth - 12 : marchMonth);
  year = static_cast<std::uint16_t>(januaryOrFebruary ? marchYear + 1 : marchYear);
}

std::uint16_t ReadDateNumber(pc::Machine& machine) {
  auto& console = machine.console;
  const int startColumn = console.WhereX();
  std::uint16_t value = 0;
  std::uint8_t character = 0;
  do {
    character = machine.keyboard.ReadKey();
    // An extended key is 0 and its scan code; both are consumed here.
    const bool cursorLeft = character == 0 && machine.keyboard.ReadKey() == kCursorLeftScanCode;
    if (IsDigit(character)) {
      if (character != '0' || value != 0) console.Write(static_cast<char>(character));
      value = static_cast<std::uint16_t>(value * 10 + (character - '0'));
    } else if (character == kBackspaceChar || cursorLeft) {
      if (console.WhereX() > startColumn) console.Write("\b \b");
      value = static_cast<std::uint16_t>(value / 10);
    }
  } while (!EndsDateNumber(character) && value <= 999);
  return value;
}

void WriteTwoDigits(pc::TextConsole& console, std::uint16_t n) {
  if (n < 10) console.Write('0');
  console.Write(RightAligned(n, 0));
}

void EnterDate(pc::Machine& machine, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year) {
  const pc::DosDate today = machine.clock.Today();
  day = today.day;
  month = today.month;
  year = today.year;
  int x = machine.console.WhereX();
  const int y = machine.console.WhereY();
  EnterDayOrMonth(machine, x, y, 31, day);
  EnterDayOrMonth(machine, x, y, 12, month);
  EnterYear(machine, x, y, year);
}

}  // namespace console
