#pragma once

#include <string>

#include "pc/video_memory.h"

namespace host_terminal {

// The text the program left on the displayed page, as UTF-8 lines for the
// terminal after the program has ended: rows 1 up to the row above the
// cursor, or up to the cursor's row when that row holds text; trailing
// blanks cut, each line ended by a line feed.
std::string KeptScreenText(const pc::VideoMemory& video, int cursorRow);

}  // namespace host_terminal
