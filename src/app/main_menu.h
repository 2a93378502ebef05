#pragma once

#include "app/program_context.h"

namespace app {

// Draws rows 1..24 of the main menu in light grey, or with the green menu
// colours green and light green; the colour it ends with stays in force and
// the cursor is left at column 1 of row 25.
void DrawMainMenu(ProgramContext& program);

// Reads a key into lastKey and runs the functions whose keys it matches, in
// the fixed order of the menu, each test against lastKey as the functions
// before it left it; repeats until a pass ends with F10 in lastKey.
void RunMainLoop(ProgramContext& program);

}  // namespace app
