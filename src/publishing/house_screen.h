#pragma once

#include "screen_base/program_context.h"

namespace publishing {

// The house's details over the whole main menu: a letter edits a text in
// its field (Enter ends it), H changes the paper between A4 and A5; ESC or
// Enter stores the details (the save failure dialog when the disk refuses)
// and draws the main menu again.
void EditHouseDetails(screen_base::ProgramContext& context);

}  // namespace publishing
