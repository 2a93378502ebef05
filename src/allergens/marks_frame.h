#pragma once

#include <string>
#include <string_view>

#include "console/menu_box.h"
#include "console/screen_size.h"

namespace allergens::marks_frame {

// The frame the screens of the marks share: every column of rows 4..24,
// over the main menu and the counter box, with the screen's title in its
// top edge, labels in its separators and the keys of the moment in its
// bottom edge. The screens save the rows under it and give them back.
inline constexpr console::MenuBox kFrame = console::FullWidthFrame();
inline constexpr int kTopRow = kFrame.topRow;
inline constexpr int kBottomRow = console::kLastDrawnRow;
inline constexpr int kInnerColumn = kFrame.leftColumn + 1;
inline constexpr std::size_t kInnerWidth = kFrame.width - 2;

// ┌─ title ───╖
std::string TopWithTitle(std::string_view title);
// ├─ label ───╢
std::string SeparatorWithLabel(std::string_view label);
// ╘══╡ note ╞══╝; the plain bottom edge for an empty note.
std::string BottomWithNote(std::string_view note);
// │ text    ║: the text from the inner column, cut to the inner width.
std::string InnerRow(std::string_view text);

}  // namespace allergens::marks_frame
