#pragma once

#include "app/program_context.h"

namespace cards {

// The daily card screen, opened with F4 in the main menu.
void RunDailyCard(app::ProgramContext& program);

}  // namespace cards
