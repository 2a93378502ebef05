#pragma once

#include "screen_base/program_context.h"

namespace app {

// The exit question over the main menu: J sets lastKey to F10, N to 0; every
// other key is ignored. The main menu is drawn again either way.
void ConfirmExit(screen_base::ProgramContext& context);

// The help box; waits for a key, sets lastKey to 0, draws the main menu.
void ShowHelp(screen_base::ProgramContext& context);

// The program information box; as ShowHelp.
void ShowInfo(screen_base::ProgramContext& context);

// The notice at the start that the card counts were recounted, on the
// cleared screen in light red; waits for a key.
void ShowRecountNotice(screen_base::ProgramContext& context);

// The notice at the start that marks of items were entered for another
// item than their slot holds now (count of them), in the manner of the
// recount's notice, on a cleared screen; waits for a key.
void ShowUnmatchedMarksNotice(screen_base::ProgramContext& context, int count);

// The reminder shown at shutdown, on a cleared screen in light red.
void ShowBackupReminder(screen_base::ProgramContext& context);

}  // namespace app
