#pragma once

#include <string>

#include "base/cp437.h"

namespace console {

// Frame characters (CP437): single line on the top and left, double line on
// the right and bottom; junctions where a box meets the frame below it.
namespace box {
using base::operator""_cp;
inline constexpr char kTopLeft = "┌"_cp[0];
inline constexpr char kTopRight = "╖"_cp[0];
inline constexpr char kBottomLeft = "╘"_cp[0];
inline constexpr char kBottomRight = "╝"_cp[0];
inline constexpr char kLeft = "│"_cp[0];
inline constexpr char kRight = "║"_cp[0];
inline constexpr char kTop = "─"_cp[0];
inline constexpr char kBottom = "═"_cp[0];
inline constexpr char kSeparatorLeft = "├"_cp[0];
inline constexpr char kSeparatorRight = "╢"_cp[0];
inline constexpr char kUpJunction = "╨"_cp[0];
inline constexpr char kLeftJunction = "╡"_cp[0];
// Where an inner line meets a single horizontal line: the line starts below
// it, crosses it, or ends above it.
inline constexpr char kLineDown = "┬"_cp[0];
inline constexpr char kLineCross = "┼"_cp[0];
inline constexpr char kLineUp = "┴"_cp[0];
}  // namespace box

// A row of a box: left corner or edge, the fill up to width - 1, right one.
std::string FrameRow(char left, char fill, char right, int width);

// row with the character at position (1-based within the row) replaced.
std::string WithCharAt(std::string row, int position, char character);

}  // namespace console
