#pragma once

#include "program/program_context.h"

namespace app {

// The exit question over the main menu: J sets lastKey to F10, N to 0; every
// other key is ignored. The main menu is drawn again either way.
void ConfirmExit(program::ProgramContext& program);

// The help box; waits for a key, sets lastKey to 0, draws the main menu.
void ShowHelp(program::ProgramContext& program);

// The program information box; as ShowHelp.
void ShowInfo(program::ProgramContext& program);

// The notice at the start that the card counts were recounted, on the
// cleared screen in light red; waits for a key.
void ShowRecountNotice(program::ProgramContext& program);

// The reminder shown at shutdown, on a cleared screen in light red.
void ShowBackupReminder(program::ProgramContext& program);

}  // namespace app
