/*
 * Reads the video page row by row as code page 437 bytes, drops each row's trailing blanks and
 * converts what is left to UTF-8.
 */
#include "host_terminal/screen_text.h"

#include <algorithm>

#include "base/cp437.h"

namespace host_terminal {

namespace {

// Both show as a blank.
bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

std::string RowBytes(const pc::VideoMemory& video, int row) {
  std::string bytes;
  for (int column = 1; column <= pc::VideoMemory::kColumns; ++column)
    bytes += static_cast<char>(video.CharAt(column, row));
  while (!bytes.empty() && IsBlank(static_cast<std::uint8_t>(bytes.back()))) bytes.pop_back();
  return bytes;
}

}  // namespace

std::string KeptScreenText(const pc::VideoMemory& video, int cursorRow) {
  const int row = std::clamp(cursorRow, 1, pc::VideoMemory::kRows);
  // An empty cursor row is left out: a cursor on empty row 5 keeps rows 1 to 4, on empty row 1
  // nothing.
  const int lastRow = RowBytes(video, row).empty() ? row - 1 : row;
  std::string text;
  for (int r = 1; r <= lastRow; ++r) text += base::Cp437ToUtf8(RowBytes(video, r)) + '\n';
  return text;
}

}  // namespace host_terminal
