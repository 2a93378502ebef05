#pragma once

#include "platform/terminal/colour_map.h"
#include "platform/terminal/colour_pairs.h"
#include "platform/video_memory.h"

namespace platform::terminal {

// Pre for both: the curses screen is active. They draw and refresh.

// The displayed page of the video memory at the top left of the terminal and
// the cursor at its column and row (1..80, 1..25); the rest of a larger
// terminal stays blank.
void RenderPage(const VideoMemory& video, int cursorColumn, int cursorRow, ColourDepth depth, ColourPairs& pairs);

// The size notice alone, for a terminal of the given size.
void RenderSizeNotice(int columns, int rows);

}  // namespace platform::terminal
