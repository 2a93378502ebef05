#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen_size.h"
#include "pc/machine.h"

namespace console {

// A rectangle of screen cells saved under a pop-up, indexed by column 1..80
// and row 1..25 like the screen itself.
struct SavedScreenRect {
  std::array<std::array<std::uint8_t, kScreenRows + 1>, kScreenColumns + 1> chars{};
  std::array<std::array<std::uint8_t, kScreenRows + 1>, kScreenColumns + 1> attrs{};
};

// Direct access to the cells of display page 0 in the video segment chosen
// at start. Columns 1..80, rows 1..25; coordinates are not checked beyond
// what the video memory itself ignores.
class ScreenCells {
 public:
  explicit ScreenCells(pc::VideoMemory& video) : video_(video) {}

  // B000h when the BIOS video mode byte is 7 (monochrome), else B800h.
  void SelectVideoSegment();
  std::uint16_t VideoSegment() const { return segment_; }

  std::uint8_t GetCellChar(int column, int row) const;
  std::uint8_t GetCellAttr(int column, int row) const;
  void PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute);

  // Copies the cells of columns firstColumn..lastColumn, rows
  // firstRow..lastRow into rect, column by column, and back.
  void SaveScreenRect(SavedScreenRect& rect, int firstColumn, int lastColumn, int firstRow, int lastRow) const;
  void RestoreScreenRect(const SavedScreenRect& rect, int firstColumn, int lastColumn, int firstRow, int lastRow);

 private:
  pc::VideoMemory& video_;
  std::uint16_t segment_ = pc::VideoMemory::kColourSegment;
};

// 1000 Hz for 40 ms, then silence: marks refused input and messages that
// need attention.
void Beep(pc::Machine& machine);

// Cursor to column, row, then the CP437 text at the cursor.
void WriteAt(pc::TextConsole& console, int column, int row, std::string_view text);

}  // namespace console
