/*
 * Builds box rows as strings with one byte per screen column.
 */
#include "console/box_drawing.h"

namespace console {

std::string FrameRow(char left, char fill, char right, int width) {
  std::string row(static_cast<std::size_t>(width), fill);
  row.front() = left;
  row.back() = right;
  return row;
}

std::string WithCharAt(std::string row, int position, char character) {
  // Position 1 is index 0; at() throws when the position is outside the row.
  row.at(static_cast<std::size_t>(position - 1)) = character;
  return row;
}

}  // namespace console
