#pragma once

#include "screen_base/program_context.h"

namespace settings {

// The restore of a backup from a drive, opened with W at the backup's drive
// prompt. Pre: the backup's box is drawn. On return the main menu has been
// drawn again and lastKey holds the last key read here.
void RestoreData(screen_base::ProgramContext& context);

}  // namespace settings
