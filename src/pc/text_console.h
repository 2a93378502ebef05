#pragma once

#include <cstdint>
#include <string_view>

#include "pc/speaker.h"
#include "pc/video_memory.h"

namespace pc {

// The DOS teletype console on the 80 x 25 screen: a cursor, a text attribute,
// and output that interprets BEL, BS, LF and CR, wraps at column 80 and
// scrolls at row 25. Columns and rows count from 1.
class TextConsole {
 public:
  TextConsole(VideoMemory& video, Speaker& speaker) : video_(video), speaker_(speaker) {}

  void GotoXY(int column, int row);
  int WhereX() const { return column_; }
  int WhereY() const { return row_; }

  std::uint8_t TextAttr() const { return textAttr_; }
  void SetTextAttr(std::uint8_t attribute) { textAttr_ = attribute; }
  // Foreground 0..15; 128 added makes it blink. The background stays.
  void TextColor(std::uint8_t colour);
  // Background 0..7. Foreground and blink stay.
  void TextBackground(std::uint8_t colour);

  // Writes CP437 bytes at the cursor in the text attribute.
  void Write(std::string_view text);
  void Write(char character) { Write(std::string_view(&character, 1)); }
  // Write, then a line break (CR LF).
  void WriteLine(std::string_view text = {});

  // Fills the screen with blanks in the text attribute; cursor to 1,1.
  void ClearScreen();
  // Blanks from the cursor to the end of its row; the cursor stays.
  void ClearToEndOfLine();

 private:
  void PutCharacter(std::uint8_t character);
  void LineFeed();
  void ScrollUp();

  VideoMemory& video_;
  Speaker& speaker_;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t textAttr_ = 0x07;
};

}  // namespace pc
