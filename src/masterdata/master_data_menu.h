#pragma once

#include "screen_base/program_context.h"

namespace masterdata {

// The master-data menu over the main menu: F2 the item screen, F3 the group
// renaming, ESC or Enter back. Returns with lastKey 0 and the main menu
// drawn again.
void RunMasterDataMenu(screen_base::ProgramContext& context);

}  // namespace masterdata
