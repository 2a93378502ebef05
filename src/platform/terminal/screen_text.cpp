/*
 * Reads the displayed page row by row, cuts trailing blanks while the text is still CP437, and
 * converts each row to UTF-8.
 */
#include "platform/terminal/screen_text.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform::terminal {

namespace {

// Both show as a blank.
bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

std::string RowBytes(const VideoMemory& video, int row) {
  std::string bytes;
  for (int column = 1; column <= VideoMemory::kColumns; ++column) bytes += static_cast<char>(video.CharAt(column, row));
  while (!bytes.empty() && IsBlank(static_cast<std::uint8_t>(bytes.back()))) bytes.pop_back();
  return bytes;
}

}  // namespace

std::string KeptScreenText(const VideoMemory& video, int cursorRow) {
  const int row = std::clamp(cursorRow, 1, VideoMemory::kRows);
  // With the cursor on an empty row 5, rows 1 to 4 are kept; on an empty row 1, lastRow is 0 and
  // the text stays empty.
  const int lastRow = RowBytes(video, row).empty() ? row - 1 : row;
  std::string text;
  for (int r = 1; r <= lastRow; ++r) text += Cp437ToUtf8(RowBytes(video, r)) + '\n';
  return text;
}

}  // namespace platform::terminal
