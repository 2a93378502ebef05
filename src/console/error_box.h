#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/screen_cells.h"
#include "pc/text_console.h"

namespace console {

// Where an error box stands: its left column, its top edge and its width.
struct ErrorBoxPlace {
  int column;
  int topRow;
  int width;
};

// The characters of the first inner row that follow "║ ! ", the subject and
// "FEHLER", with the right edge.
constexpr std::size_t ErrorBoxFirstRowRest(int width, std::string_view subject) {
  return static_cast<std::size_t>(width) - 4 - subject.size() - 6;
}

// An error box of the program, in light red on black: the top edge; the
// first inner row "║ ! " + subject (such as "DRUCKER-") + a blinking "FEHLER"
// + restOfFirstRow, which ends with the right edge; the further rows as
// given, edges included; then the bottom edge. The text attribute is light
// red afterwards.
void DrawErrorBox(pc::TextConsole& console, const ErrorBoxPlace& place, std::string_view subject,
                  std::string_view restOfFirstRow, std::span<const std::string> furtherRows);

// The cells of a screen rectangle and the text attribute, saved when a box
// is about to cover them; Restore puts both back, as often as needed.
class CoveredArea {
 public:
  CoveredArea(ScreenCells& cells, pc::TextConsole& console, int firstColumn, int lastColumn, int firstRow, int lastRow);
  void Restore();

 private:
  ScreenCells& cells_;
  pc::TextConsole& console_;
  int firstColumn_;
  int lastColumn_;
  int firstRow_;
  int lastRow_;
  SavedScreenRect saved_;
  std::uint8_t textAttr_;
};

}  // namespace console
