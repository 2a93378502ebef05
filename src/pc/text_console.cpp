/*
 * Keeps a cursor and an attribute and turns a byte stream into cells of VideoMemory. Write sends
 * each byte to a control action or to PutCharacter; the wrap after column 80 and an explicit line
 * feed both end in LineFeed, which scrolls on the last row. The text itself is stored only in the
 * video memory, so scrolling reads it back from there.
 */
#include "pc/text_console.h"

#include <algorithm>

namespace pc {

namespace {
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr int kColumns = VideoMemory::kColumns;
constexpr int kRows = VideoMemory::kRows;
}  // namespace

void TextConsole::GotoXY(int column, int row) {
  column_ = std::clamp(column, 1, kColumns);
  row_ = std::clamp(row, 1, kRows);
}

void TextConsole::TextColor(std::uint8_t colour) {
  // Bits 4 to 6 hold the background and stay: attribute 0x17 with colour 0x8E becomes 0x9E.
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x70) | (colour & 0x8F));
}

void TextConsole::TextBackground(std::uint8_t colour) {
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextConsole::Write(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (byte) {
      case kBell:
        speaker_.Bell();
        break;
      case kBackspace:
        if (column_ > 1) --column_;
        break;
      case kLineFeed:
        LineFeed();
        break;
      case kCarriageReturn:
        column_ = 1;
        break;
      default:
        PutCharacter(byte);
    }
  }
}

void TextConsole::WriteLine(std::string_view text) {
  Write(text);
  column_ = 1;
  LineFeed();
}

void TextConsole::PutCharacter(std::uint8_t character) {
  video_.PutCell(column_, row_, character, textAttr_);
  // The wrap comes at once, not with the next character, so a character put at column 80 of row 25
  // already scrolls the screen.
  if (++column_ > kColumns) {
    column_ = 1;
    LineFeed();
  }
}

void TextConsole::LineFeed() {
  if (row_ < kRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void TextConsole::ScrollUp() {
  // Goes from the top down, so each row is read before it is overwritten.
  for (int row = 1; row < kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      video_.PutCell(column, row, video_.CharAt(column, row + 1), video_.AttrAt(column, row + 1));
    }
  }
  for (int column = 1; column <= kColumns; ++column) video_.PutCell(column, kRows, ' ', textAttr_);
}

void TextConsole::ClearScreen() {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) video_.PutCell(column, row, ' ', textAttr_);
  }
  column_ = 1;
  row_ = 1;
}

void TextConsole::ClearToEndOfLine() {
  for (int column = column_; column <= kColumns; ++column) video_.PutCell(column, row_, ' ', textAttr_);
}

}  // namespace pc
