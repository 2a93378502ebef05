#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// The menu of the allergen marks, a box over the main menu opened from the
// prices box: F2 one item's marks, F3 every item with its marks, F4 the
// allergens, F5 the additives, F6 the printout of every dish's marks for
// the guests. ESC or Enter back; the keys of its screens stay in them, and
// it returns with lastKey 0.
void RunAllergensMenu(screen_base::ProgramContext& context);

}  // namespace allergens
