/*
 * Builds the rows of a menu box as strings and writes them to the screen. Every kind of row comes
 * from one routine that sets edges, fill and inner lines; text is then laid over the finished row
 * by screen column. The top edge gets its junction with the main menu while it is built, the left
 * edge only on writing, since that join depends on the screen row.
 */
#include "console/menu_box.h"

#include <cstddef>
#include <stdexcept>

#include "console/screen_cells.h"

namespace console {

namespace {

// The characters of one kind of row: its left edge, its fill, and its right
// edge as a double and as a single line.
struct RowChars {
  char left;
  char fill;
  char right;
  char singleRight;
};

using base::operator""_cp;
constexpr RowChars kTopChars{box::kTopLeft, box::kTop, box::kTopRight, "┐"_cp[0]};
constexpr RowChars kSeparatorChars{box::kSeparatorLeft, box::kTop, box::kSeparatorRight, "┤"_cp[0]};
// A single right edge is the same character as the left one.
constexpr RowChars kTextChars{box::kLeft, ' ', box::kRight, box::kLeft};
constexpr RowChars kBottomChars{box::kBottomLeft, box::kBottom, box::kBottomRight, "╛"_cp[0]};

// Position of a screen column within a row of the box, from 1.
int PositionOf(const MenuBox& menuBox, int column) { return column - menuBox.leftColumn + 1; }

std::string RowOf(const MenuBox& menuBox, const RowChars& chars, char atLines) {
  std::string row =
      FrameRow(chars.left, chars.fill, menuBox.singleRightSide ? chars.singleRight : chars.right, menuBox.width);
  // With atLines equal to the fill this changes nothing, so the inner lines stay invisible.
  for (const int column : menuBox.innerLines) row = WithCharAt(row, PositionOf(menuBox, column), atLines);
  return row;
}

// The box must reach beyond column 57 on both sides; one that starts or ends there does not cross.
bool CrossesMainMenuRightEdge(const MenuBox& menuBox) {
  return menuBox.topRow > kMainMenuTopRow && menuBox.topRow <= kMainMenuBottomRow &&
         menuBox.leftColumn < kMainMenuRightEdge && menuBox.RightColumn() > kMainMenuRightEdge;
}

bool StandsOnMainMenuBottomEdge(const MenuBox& menuBox, int row) {
  return row == kMainMenuBottomRow && menuBox.leftColumn > kMainMenuLeftColumn &&
         menuBox.leftColumn <= kMainMenuRightEdge;
}

// The row as it goes to the screen: with its blank columns, and joined to
// the main menu's bottom edge where it stands on it.
std::string Written(const MenuBox& menuBox, int row, std::string_view boxRow) {
  std::string written = (menuBox.blankBefore ? " " : "") + std::string(boxRow) + (menuBox.blankAfter ? " " : "");
  const std::size_t edge = menuBox.blankBefore ? 1 : 0;
  // Only a plain left edge is joined; corners and separators keep their own character.
  if (StandsOnMainMenuBottomEdge(menuBox, row) && !boxRow.empty() && boxRow.front() == box::kLeft) {
    written[edge] = box::kLeftJunction;
    if (menuBox.blankBefore) written[0] = box::kBottom;
  }
  return written;
}

}  // namespace

std::string MenuBox::Top(char atLines) const {
  const std::string row = RowOf(*this, kTopChars, atLines);
  if (!CrossesMainMenuRightEdge(*this)) return row;
  // For a box at column 26, column 57 is position 32.
  return WithCharAt(row, PositionOf(*this, kMainMenuRightEdge), box::kUpJunction);
}

std::string MenuBox::Separator(char atLines) const { return RowOf(*this, kSeparatorChars, atLines); }

std::string MenuBox::Bottom(char atLines) const { return RowOf(*this, kBottomChars, atLines); }

std::string MenuBox::Empty(char atLines) const { return RowOf(*this, kTextChars, atLines); }

std::string MenuBox::Text(int column, std::string_view text, char atLines) const {
  return WithText(Empty(atLines), column, text);
}

std::string MenuBox::Centred(std::string_view text) const {
  const int innerWidth = width - 2;
  // In 37 inner columns a text of 10 gets 13 blanks before and 14 after; one too long is refused
  // by WithText.
  const int blanksBefore = (innerWidth - static_cast<int>(text.size())) / 2;
  return Text(leftColumn + 1 + blanksBefore, text);
}

std::string MenuBox::WithText(std::string row, int column, std::string_view text) const {
  const int end = column + static_cast<int>(text.size());
  // end is the column just after the text, so it may equal the right edge but not pass it.
  if (column <= leftColumn || end > RightColumn()) throw std::out_of_range("text beyond the edges of the box");
  row.replace(static_cast<std::size_t>(PositionOf(*this, column) - 1), text.size(), text);
  return row;
}

void MenuBox::Write(pc::TextConsole& console, int row, std::string_view boxRow) const {
  WriteAt(console, leftColumn - (blankBefore ? 1 : 0), row, Written(*this, row, boxRow));
}

void MenuBox::Draw(pc::TextConsole& console, const std::vector<std::string>& rows) const {
  for (std::size_t i = 0; i < rows.size(); ++i) Write(console, topRow + static_cast<int>(i), rows[i]);
}

std::string KeyMenuRow(std::string_view key, std::string_view text) {
  // The key is laid over last; beyond 7 characters it would overwrite the start of the text.
  return kKeyMenuBox.WithText(kKeyMenuBox.Text(kKeyMenuTextColumn, text), kKeyMenuKeyColumn, key);
}

}  // namespace console
