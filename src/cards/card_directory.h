#pragma once

#include "app/program_context.h"

namespace cards {

// The card directory, opened with F5 in the main menu.
void RunCardDirectory(app::ProgramContext& program);

}  // namespace cards
