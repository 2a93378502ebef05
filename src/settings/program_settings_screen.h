#pragma once

#include "screen_base/program_context.h"

namespace settings {

// The program settings screen, opened with F9 in the main menu.
void EditProgramSettings(screen_base::ProgramContext& context);

}  // namespace settings
