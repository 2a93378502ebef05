#pragma once

#include "host_terminal/colour_map.h"
#include "host_terminal/colour_pairs.h"
#include "pc/video_memory.h"

namespace host_terminal {

// Pre for both: the curses screen is active. They draw and refresh.

// The displayed page of the video memory at the top left of the terminal and
// the cursor at its column and row (1..80, 1..25); the rest of a larger
// terminal stays blank.
void RenderPage(const pc::VideoMemory& video, int cursorColumn, int cursorRow, ColourDepth depth, ColourPairs& pairs);

// The size notice alone, for a terminal of the given size.
void RenderSizeNotice(int columns, int rows);

}  // namespace host_terminal
