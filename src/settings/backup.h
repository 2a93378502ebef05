#pragma once

#include "program/program_context.h"

namespace settings {

// The data backup, opened with F8 in the main menu.
void BackupData(program::ProgramContext& program);

}  // namespace settings
