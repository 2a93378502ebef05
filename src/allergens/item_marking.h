#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// One item's marks, item after item: the item's number is asked (F4 there
// searches by text or number as the item screen's search does; 0, an empty
// field or ESC ends, a number no item has beeps), then its checklist, in
// which a typed code or number with Enter switches a mark; Enter on an empty
// field or ESC stores the marks, confirmed for the item, and saves them.
// The rows under the screen are given back, and lastKey is 0.
void RunItemMarking(screen_base::ProgramContext& context);

}  // namespace allergens
