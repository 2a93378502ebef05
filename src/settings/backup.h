#pragma once

#include "app/program_context.h"

namespace settings {

// The data backup, opened with F8 in the main menu.
void BackupData(app::ProgramContext& program);

}  // namespace settings
