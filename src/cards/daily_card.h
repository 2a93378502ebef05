#pragma once

#include "screen_base/program_context.h"

namespace cards {

// The daily card screen, opened with F4 in the main menu. On return card
// 0's content is written to its record, lastKey is 0 and the main menu is
// drawn again.
void RunDailyCard(screen_base::ProgramContext& context);

// Asks dailyCardPrintDate on row 23 with the date entry.
void EnterDailyCardPrintDate(screen_base::ProgramContext& context);

}  // namespace cards
