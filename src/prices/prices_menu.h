#pragma once

#include "screen_base/program_context.h"

namespace prices {

// The prices menu over the main menu, opened by F3 typed there: F2 the
// changeover from DM to the euro, F3 the change of prices by percent, F4
// the allergen marks' menu. ESC or Enter back. Returns with lastKey 0 and
// the main menu drawn again.
void RunPricesMenu(screen_base::ProgramContext& context);

}  // namespace prices
