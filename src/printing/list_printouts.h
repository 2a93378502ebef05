#pragma once

#include "app/program_context.h"

namespace printing {

// The list printout menu, opened with F7 in the main menu.
void ListPrintMenu(app::ProgramContext& program);

}  // namespace printing
