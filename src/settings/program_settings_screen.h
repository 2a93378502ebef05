#pragma once

#include "app/program_context.h"

namespace settings {

// The program settings screen, opened with F9 in the main menu.
void EditProgramSettings(app::ProgramContext& program);

}  // namespace settings
