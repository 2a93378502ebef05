#pragma once

#include "screen_base/program_context.h"

namespace publishing {

// The publishing menu over the main menu, opened by F6 typed there: F2 the
// typeset card as PDF, F3 the web menu, F4 the price list as a table, F5
// the entrance price list, F6 the house's details. ESC or Enter back.
// Returns with lastKey 0 and the main menu drawn again.
void RunPublishingMenu(screen_base::ProgramContext& context);

}  // namespace publishing
