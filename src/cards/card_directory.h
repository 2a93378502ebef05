#pragma once

#include "program/program_context.h"

namespace cards {

// The directory of the menu cards 1..99, opened with F5 in the main menu.
// On return lastKey is 0 and the main menu is drawn again.
void RunCardDirectory(program::ProgramContext& program);

// The directory frame, rows 4..24.
void DrawCardDirectoryFrame(program::ProgramContext& program);

// The rows of directory page 1..7 on rows 7..21.
void DrawCardDirectoryPage(program::ProgramContext& program, int page);

// The properties dialog on row 23: title, capacity, page, start line,
// heading; an empty title deletes a card without entries.
void EditCardProperties(program::ProgramContext& program, int page);

// The card choice on row 23; opens the line editor of each card chosen.
void ChooseMenuCard(program::ProgramContext& program);

}  // namespace cards
