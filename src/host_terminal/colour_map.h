#pragma once

#include <cstdint>

namespace host_terminal {

// How many colours the terminal can show, as the renderer uses them.
enum class ColourDepth { kMonochrome, kEightColours, kSixteenColours };

ColourDepth DepthForColourCount(int colours);

// A DOS attribute byte as the terminal shows it: curses colour numbers
// (-1 on a monochrome terminal: its own colours) and the curses attribute
// bits (A_BOLD, A_REVERSE, A_BLINK).
struct CellStyle {
  short foreground = -1;
  short background = -1;
  unsigned attributes = 0;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Pure: attribute byte (foreground 0..15 in bits 0..3, background 0..7 in
// bits 4..6, blink in bit 7) to the style for the given depth.
CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth);

// DOS colour number 0..7 (black, blue, green, cyan, red, magenta, brown,
// light grey) to the curses number of the same colour, and back: the two
// orders differ by swapping blue with red and cyan with brown, so the
// mapping is its own inverse.
short CursesColourOf(int dosColour);

}  // namespace host_terminal
