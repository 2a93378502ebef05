#pragma once

#include "screen_base/program_context.h"

namespace masterdata {

// The renaming frame, column 1, rows 4..24.
void DrawGroupRenameFrame(screen_base::ProgramContext& context);

// Asks group numbers 1..67 and their new names until the number is 0;
// returns with lastKey 0 and rows 4..24 restored.
void RenameGroups(screen_base::ProgramContext& context);

}  // namespace masterdata
