#pragma once

#include <string>
#include <vector>

namespace platform::terminal {

// The notice shown instead of the screen while the terminal has fewer than
// 80 columns or 25 rows: one line, broken after its commas and colon where
// the terminal is narrower than that line, and cut where a part alone is
// still too long.
std::vector<std::wstring> SizeNoticeLines(int columns, int rows);

}  // namespace platform::terminal
