#pragma once

#include "screen_base/program_context.h"

namespace prices {

// The price change by percent, a box over the main menu: the percentage,
// the group (0 all), the rounding, a preview of every item it changes with
// its old and new price page by page (Enter the next page, P prints it
// all, ESC ends it), then J stores the new prices as one operation, each
// logged. Items of the text-line group and prices of 0 are left alone; a
// price that would leave the field refuses the change, naming the item,
// before anything is written. An empty or zero percentage leaves at once.
// The screen is restored on return, and lastKey is 0.
void RunPercentChange(screen_base::ProgramContext& context);

}  // namespace prices
