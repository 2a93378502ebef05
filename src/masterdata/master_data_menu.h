#pragma once

#include "app/program_context.h"

namespace masterdata {

// The master-data menu, opened with F2 in the main menu.
void RunMasterDataMenu(app::ProgramContext& program);

}  // namespace masterdata
