#pragma once

#include "screen_base/program_context.h"

namespace screen_base {

// Draws rows 1..24 of the main menu in light grey, or with the green menu
// colours green and light green; the colour it ends with stays in force and
// the cursor is left at column 1 of row 25. Every screen draws it again on
// its way back to the menu.
void DrawMainMenu(ProgramContext& context);

}  // namespace screen_base
