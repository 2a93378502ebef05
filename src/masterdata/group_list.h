#pragma once

#include <cstdint>

#include "screen_base/program_context.h"

namespace masterdata {

// The frame of the two-column group list, column 1, rows 4..23.
void DrawGroupListFrame(screen_base::ProgramContext& context);

// Numbers and names of groups 1..34 into the frame; leaves the cursor at
// column 80, row 24.
void DrawGroupNames(screen_base::ProgramContext& context);

// The group field's answer to a typed number: 0 lays the group list over
// rows 4..24 until a key is pressed, then restores them; 1..68 writes the
// group's name at column 16, row 17; above 68 nothing.
void ShowGroupChoice(screen_base::ProgramContext& context, std::uint8_t group);

}  // namespace masterdata
