#pragma once

namespace console {

// The PC's text screen, its columns and rows counted from 1 as the
// console's cursor counts them.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// Below the main menu, rows 19 to 24 are blank for the screens; row 23 is
// where they ask and show their keys, row 24 the last they draw or save
// under a pop-up. Row 25 stays empty.
inline constexpr int kPromptRow = 23;
inline constexpr int kLastDrawnRow = 24;

}  // namespace console
