/*
 * Draws a framed error message and lets a caller bring back what the frame hid. The two parts
 * share no state, so the order lies with the caller: a CoveredArea must be constructed before
 * DrawErrorBox runs, because its constructor copies the cells and the text attribute that the
 * drawing changes.
 */
#include "console/error_box.h"

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/screen_cells.h"

namespace console {

namespace {

using base::operator""_cp;

constexpr std::uint8_t kLightRed = 12;
// Adding 128 sets the top bit of the attribute, which text mode shows as blinking.
constexpr std::uint8_t kBlinkingLightRed = kLightRed + 128;

}  // namespace

void DrawErrorBox(pc::TextConsole& console, const ErrorBoxPlace& place, std::string_view subject,
                  std::string_view restOfFirstRow, std::span<const std::string> furtherRows) {
  console.SetTextAttr(kLightRed);
  WriteAt(console, place.column, place.topRow, FrameRow("╔"_cp[0], "═"_cp[0], "╗"_cp[0], place.width));
  WriteAt(console, place.column, place.topRow + 1, std::string("║ ! "_cp) + std::string(subject));
  console.SetTextAttr(kBlinkingLightRed);
  console.Write("FEHLER");
  console.SetTextAttr(kLightRed);
  console.Write(restOfFirstRow);
  // With topRow 10 and two further rows, these take rows 12 and 13, the bottom edge 14.
  int row = place.topRow + 2;
  for (const std::string& text : furtherRows) WriteAt(console, place.column, row++, text);
  WriteAt(console, place.column, row, FrameRow("╙"_cp[0], "─"_cp[0], "╜"_cp[0], place.width));
}

CoveredArea::CoveredArea(ScreenCells& cells, pc::TextConsole& console, int firstColumn, int lastColumn, int firstRow,
                         int lastRow)
    : cells_(cells),
      console_(console),
      firstColumn_(firstColumn),
      lastColumn_(lastColumn),
      firstRow_(firstRow),
      lastRow_(lastRow),
      textAttr_(console.TextAttr()) {
  cells_.SaveScreenRect(saved_, firstColumn_, lastColumn_, firstRow_, lastRow_);
}

void CoveredArea::Restore() {
  cells_.RestoreScreenRect(saved_, firstColumn_, lastColumn_, firstRow_, lastRow_);
  console_.SetTextAttr(textAttr_);
}

}  // namespace console
