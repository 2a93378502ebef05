#pragma once

#include "screen_base/program_context.h"

namespace cards {

// The directory of the menu cards 1..99, opened with F5 in the main menu.
// On return lastKey is 0 and the main menu is drawn again.
void RunCardDirectory(screen_base::ProgramContext& context);

// The directory frame, rows 4..24.
void DrawCardDirectoryFrame(screen_base::ProgramContext& context);

// The rows of directory page 1..7 on rows 7..21.
void DrawCardDirectoryPage(screen_base::ProgramContext& context, int page);

// The properties dialog on row 23: title, capacity, page, start line,
// heading; an empty title deletes a card without entries.
void EditCardProperties(screen_base::ProgramContext& context, int page);

// The card choice on row 23; opens the line editor of each card chosen.
void ChooseMenuCard(screen_base::ProgramContext& context);

}  // namespace cards
