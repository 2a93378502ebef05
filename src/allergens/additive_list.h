#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// The additives in number order, up to 20. A number in the list edits that
// additive: its number (asked again with the reason while another additive
// or an allergen's code has it; ESC there leaves the additive as it was),
// then its text; a text left empty deletes
// it, which is refused, naming how many items it is entered for, while any
// item has it. A number not in the list adds an additive with that number
// while there is room. Each change is saved; the items' marks stay with the
// additive whatever its number. 0, an empty field or ESC ends. The rows
// under the screen are given back, and lastKey is 0.
void RunAdditiveList(screen_base::ProgramContext& context);

}  // namespace allergens
