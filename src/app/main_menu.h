#pragma once

#include "screen_base/program_context.h"

namespace app {

// Reads a key into lastKey and runs the functions whose keys it matches, in
// the fixed order of the menu, each test against lastKey as the functions
// before it left it; repeats until a pass ends with F10 in lastKey.
void RunMainLoop(screen_base::ProgramContext& context);

}  // namespace app
