#include "platform/terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/terminal/size_notice.h"

namespace platform::terminal {

namespace {

cchar_t CellOf(std::uint8_t character, std::uint8_t attribute, ColourDepth depth, ColourPairs& pairs) {
  const CellStyle style = StyleOf(attribute, depth);
  const short pair = pairs.PairFor(style.foreground, style.background);
  const std::array<wchar_t, 2> text = {static_cast<wchar_t>(kCp437ToUnicode[character]), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text.data(), static_cast<attr_t>(style.attributes), pair, nullptr);
  return cell;
}

void RenderRow(const VideoMemory& video, int row, ColourDepth depth, ColourPairs& pairs) {
  std::array<cchar_t, VideoMemory::kColumns> cells{};
  for (int column = 1; column <= VideoMemory::kColumns; ++column) {
    cells[column - 1] = CellOf(video.CharAt(column, row), video.AttrAt(column, row), depth, pairs);
  }
  mvadd_wchnstr(row - 1, 0, cells.data(), VideoMemory::kColumns);
}

// The screen is left until its first update resumes it, and curses sends a
// change of the cursor at once: made while left, it would reach the
// terminal's normal screen, and a terminal that keeps the cursor's
// visibility with each screen would show the user's shell without a cursor
// after the end. So the first update is sent before the cursor is set.
void ShowCursor(bool visible) {
  if (isendwin()) refresh();
  curs_set(visible ? 1 : 0);
}

}  // namespace

void RenderPage(const VideoMemory& video, int cursorColumn, int cursorRow, ColourDepth depth, ColourPairs& pairs) {
  erase();
  for (int row = 1; row <= VideoMemory::kRows; ++row) RenderRow(video, row, depth, pairs);
  move(std::clamp(cursorRow, 1, VideoMemory::kRows) - 1, std::clamp(cursorColumn, 1, VideoMemory::kColumns) - 1);
  ShowCursor(true);
  refresh();
}

void RenderSizeNotice(int columns, int rows) {
  erase();
  int row = 0;
  for (const std::wstring& line : SizeNoticeLines(columns, rows)) mvaddnwstr(row++, 0, line.c_str(), columns);
  ShowCursor(false);
  refresh();
}

}  // namespace platform::terminal
