#pragma once

#include "app/program_context.h"

namespace app {

// The exit question over the main menu: J sets lastKey to F10, N to 0; every
// other key is ignored. The main menu is drawn again either way.
void ConfirmExit(ProgramContext& program);

// The help box; waits for a key, sets lastKey to 0, draws the main menu.
void ShowHelp(ProgramContext& program);

// The program information box; as ShowHelp.
void ShowInfo(ProgramContext& program);

// The reminder shown at shutdown, on a cleared screen in light red.
void ShowBackupReminder(ProgramContext& program);

}  // namespace app
