#include "host_terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <array>

#include "base/cp437.h"
#include "host_terminal/size_notice.h"

namespace host_terminal {

namespace {

cchar_t CellOf(std::uint8_t character, std::uint8_t attribute, ColourDepth depth, ColourPairs& pairs) {
  const CellStyle style = StyleOf(attribute, depth);
  const short pair = pairs.PairFor(style.foreground, style.background);
  const std::array<wchar_t, 2> text = {static_cast<wchar_t>(base::kCp437ToUnicode[character]), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text.data(), static_cast<attr_t>(style.attributes), pair, nullptr);
  return cell;
}

// A cell like the one before it (a screen is mostly runs of blanks and
// frame lines) is copied instead of made again.
void RenderRow(const pc::VideoMemory& video, int row, ColourDepth depth, ColourPairs& pairs) {
  std::array<cchar_t, pc::VideoMemory::kColumns> cells{};
  for (int column = 1; column <= pc::VideoMemory::kColumns; ++column) {
    const std::uint8_t character = video.CharAt(column, row);
    const std::uint8_t attribute = video.AttrAt(column, row);
    const bool likeThePrevious =
        column > 1 && character == video.CharAt(column - 1, row) && attribute == video.AttrAt(column - 1, row);
    cells[column - 1] = likeThePrevious ? cells[column - 2] : CellOf(character, attribute, depth, pairs);
  }
  mvadd_wchnstr(row - 1, 0, cells.data(), pc::VideoMemory::kColumns);
}

}  // namespace

// The cursor is set after the update: curses sends a change of it at once,
// and before the first update has resumed the screen (CursesScreen::Enter
// leaves it) the change would reach the terminal's normal screen, where a
// terminal that keeps the cursor's visibility with each screen would leave
// the user's shell without a cursor after the end.
void RenderPage(const pc::VideoMemory& video, int cursorColumn, int cursorRow, ColourDepth depth, ColourPairs& pairs) {
  erase();
  for (int row = 1; row <= pc::VideoMemory::kRows; ++row) RenderRow(video, row, depth, pairs);
  move(std::clamp(cursorRow, 1, pc::VideoMemory::kRows) - 1,
       std::clamp(cursorColumn, 1, pc::VideoMemory::kColumns) - 1);
  refresh();
  curs_set(1);
}

void RenderSizeNotice(int columns, int rows) {
  erase();
  int row = 0;
  for (const std::wstring& line : SizeNoticeLines(columns, rows)) mvaddnwstr(row++, 0, line.c_str(), columns);
  refresh();
  curs_set(0);
}

}  // namespace host_terminal
