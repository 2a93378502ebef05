#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// The 14 allergens with their codes and texts. The number of one (1 to 14)
// edits its code, asked again with the reason while it does not fit beside
// the other codes and the additives' numbers (ESC there leaves the allergen
// as it was), then its text, which may not be empty; each change is saved. 0, an empty field or ESC ends. The items'
// marks stay with the allergen whatever its code. The rows under the
// screen are given back, and lastKey is 0.
void RunAllergenList(screen_base::ProgramContext& context);

}  // namespace allergens
