/*
 * Reads and writes character cells directly in video memory, and adds a short beep and positioned
 * console text. Cell accesses go through segment_, which stays the colour segment until
 * SelectVideoSegment has looked at the mode byte, so that call comes first on a monochrome screen.
 * The rectangle copies are built on the single-cell methods; a restore needs bounds that the save
 * covered.
 */
#include "console/screen_cells.h"

namespace console {

using pc::VideoMemory;

void ScreenCells::SelectVideoSegment() {
  segment_ =
      video_.ModeByte() == VideoMemory::kMonochromeMode ? VideoMemory::kMonochromeSegment : VideoMemory::kColourSegment;
}

std::uint8_t ScreenCells::GetCellChar(int column, int row) const {
  return video_.Read(segment_, VideoMemory::CellOffset(column, row));
}

std::uint8_t ScreenCells::GetCellAttr(int column, int row) const {
  // The attribute is the byte right after the cell's character.
  return video_.Read(segment_, VideoMemory::CellOffset(column, row) + 1);
}

void ScreenCells::PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  const int offset = VideoMemory::CellOffset(column, row);
  video_.Write(segment_, offset, character);
  video_.Write(segment_, offset + 1, attribute);
}

void ScreenCells::SaveScreenRect(SavedScreenRect& rect, int firstColumn, int lastColumn, int firstRow,
                                 int lastRow) const {
  // Both bounds are inclusive and index the arrays directly; a first bound above its last copies
  // nothing.
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      rect.chars[column][row] = GetCellChar(column, row);
      rect.attrs[column][row] = GetCellAttr(column, row);
    }
  }
}

void ScreenCells::RestoreScreenRect(const SavedScreenRect& rect, int firstColumn, int lastColumn, int firstRow,
                                    int lastRow) {
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row)
      PutCell(column, row, rect.chars[column][row], rect.attrs[column][row]);
  }
}

void Beep(pc::Machine& machine) {
  machine.speaker.Sound(1000);
  machine.clock.Delay(40);
  machine.speaker.NoSound();
}

void WriteAt(pc::TextConsole& console, int column, int row, std::string_view text) {
  console.GotoXY(column, row);
  console.Write(text);
}

}  // namespace console
