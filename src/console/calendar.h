#pragma once

#include <cstdint>

#include "pc/machine.h"
#include "pc/text_console.h"

namespace console {

// Day numbers of the proleptic Gregorian calendar: day 1 is 1 March of year
// 0, so 1 January of year 1 is day 307. Exact for the years 1..2100.
//
// No validation: a day beyond the end of its month counts on into the next
// month (31 February 1993 is 3 March 1993).
std::int32_t DateToDayNumber(std::uint16_t day, std::uint16_t month, std::uint16_t year);

// The inverse of DateToDayNumber.
void DayNumberToDate(std::int32_t dayNumber, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year);

// Reads one part of a date from the raw key stream, echoing its significant
// digits at the cursor. Ends on Enter, blank, full stop or slash (not
// echoed), or by itself once the value exceeds 999.
std::uint16_t ReadDateNumber(pc::Machine& machine);

// n below 10 with a leading 0, any other n with as many digits as it has.
void WriteTwoDigits(pc::TextConsole& console, std::uint16_t n);

// The date typed at the cursor as day, month and year (dd.mm.yyyy); a part
// left at 0 keeps the system date's part, a part out of range rings the bell
// and is asked again. Pre: the cursor stands on the field's first column.
// Post: the cursor stands behind the year.
void EnterDate(pc::Machine& machine, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year);

}  // namespace console
