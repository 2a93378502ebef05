#pragma once

#include <string>
#include <vector>

namespace host_terminal {

// The notice shown instead of the screen while the terminal has fewer than
// 80 columns or 25 rows: what is wrong on one line, how to go on (a larger
// window, or F10 to end the program) on the next; each broken between its
// parts (after a comma or the colon, before "oder") where the terminal is
// narrower than that line, and cut where a part alone is still too long.
std::vector<std::wstring> SizeNoticeLines(int columns, int rows);

}  // namespace host_terminal
