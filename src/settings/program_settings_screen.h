#pragma once

#include "program/program_context.h"

namespace settings {

// The program settings screen, opened with F9 in the main menu.
void EditProgramSettings(program::ProgramContext& program);

}  // namespace settings
