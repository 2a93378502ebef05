#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/box_drawing.h"
#include "pc/text_console.h"
#include "pc/video_memory.h"

namespace console {

// The main menu's own box: columns 1..57, rows 4..18. The boxes drawn over
// it join its right edge and its bottom edge where they cross them.
inline constexpr int kMainMenuLeftColumn = 1;
inline constexpr int kMainMenuRightEdge = 57;
inline constexpr int kMainMenuTopRow = 4;
inline constexpr int kMainMenuBottomRow = 18;

// Where a box on the main menu's screen stands, in screen columns and rows,
// and how its rows are written. Rows are built from edge to edge (width
// characters); Write adds the blank columns and the joins with the main
// menu's frame.
struct MenuBox {
  int leftColumn = kMainMenuLeftColumn;  // of the left edge
  int topRow = kMainMenuTopRow;
  int width = 0;  // from the left edge to the right edge, both included
  // Every row is written from the blank column before the left edge, or
  // with the blank column after the right edge.
  bool blankBefore = false;
  bool blankAfter = false;
  // ┐ │ ┤ ╛ on the right in place of ╖ ║ ╢ ╝: the left one of two boxes that
  // stand side by side.
  bool singleRightSide = false;
  // Columns of the inner vertical lines, strictly between the edges. A row
  // shows them with the character it is given for them; by default it shows
  // none.
  std::span<const int> innerLines = {};

  constexpr int RightColumn() const { return leftColumn + width - 1; }

  // ┌──╖; ╨ where it crosses the main menu's right edge below the menu's
  // top row.
  std::string Top(char atLines = box::kTop) const;
  // ├──╢
  std::string Separator(char atLines = box::kTop) const;
  // ╘══╝
  std::string Bottom(char atLines = box::kBottom) const;
  // │  ║
  std::string Empty(char atLines = ' ') const;
  // An empty row with the text from the screen column.
  std::string Text(int column, std::string_view text, char atLines = ' ') const;
  // An empty row with the text in the middle of the inner columns, the odd
  // blank on the right.
  std::string Centred(std::string_view text) const;
  // A row of this box with the text from the screen column. Pre: the text
  // stands between the edges; otherwise std::out_of_range.
  std::string WithText(std::string row, int column, std::string_view text) const;

  // Writes a row of this box on the screen row, from the blank before it if
  // the box has one. On the main menu's bottom row a box whose left edge
  // stands on that edge joins it: a plain left edge becomes ╡ and the blank
  // before it ═; any other left character stays.
  void Write(pc::TextConsole& console, int row, std::string_view boxRow) const;
  // Writes the rows from the top row down, one call of Write each.
  void Draw(pc::TextConsole& console, const std::vector<std::string>& rows) const;
};

// The main menu's box itself.
inline constexpr MenuBox kMainMenuBox{.width = kMainMenuRightEdge - kMainMenuLeftColumn + 1};

// The box of a menu of keys over the main menu (the master-data menu, the
// prices menu): its title and each key's text from kKeyMenuTextColumn, the
// keys from kKeyMenuKeyColumn.
inline constexpr MenuBox kKeyMenuBox{.leftColumn = 26, .topRow = 11, .width = 39, .blankBefore = true};
inline constexpr int kKeyMenuKeyColumn = 29;
inline constexpr int kKeyMenuTextColumn = 36;
// A row of that box: the key ("<F2>") and what it opens.
std::string KeyMenuRow(std::string_view key, std::string_view text);

// A frame over every column of the screen from the main menu's top row down:
// it covers the main menu and the counter box beside it.
constexpr MenuBox FullWidthFrame(std::span<const int> innerLines = {}) {
  return {.leftColumn = 1, .topRow = kMainMenuTopRow, .width = pc::VideoMemory::kColumns, .innerLines = innerLines};
}

}  // namespace console
