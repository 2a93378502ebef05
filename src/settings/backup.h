#pragma once

#include "screen_base/program_context.h"

namespace settings {

// The data backup, opened with F8 in the main menu.
void BackupData(screen_base::ProgramContext& context);

}  // namespace settings
