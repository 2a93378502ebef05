#pragma once

#include <cstdint>

namespace platform::terminal {

// How many colours the terminal can show, as the renderer uses them.
enum class ColourDepth { kMonochrome, kEightColours, kSixteenColours };

// The deepest colour use that the terminal's colours and colour pairs allow.
ColourDepth DepthFor(int colours, int colourPairs);

// A DOS attribute byte as the terminal shows it: a curses colour pair and
// the curses attribute bits (A_BOLD, A_REVERSE, A_BLINK).
struct CellStyle {
  short pair = 0;
  unsigned attributes = 0;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Pure: attribute byte (foreground 0..15 in bits 0..3, background 0..7 in
// bits 4..6, blink in bit 7) to the style for the given depth. Pair numbers
// are background * foregrounds + foreground, so black on black is pair 0.
CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth);

// The curses colours of one pair of StyleOf, for init_pair.
struct PairColours {
  short foreground = 0;
  short background = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours ColoursOfPair(short pair, ColourDepth depth);

// Pairs 0 up to this number (exclusive) are in use; 0 on a monochrome terminal.
int PairCount(ColourDepth depth);

// DOS colour number 0..7 (black, blue, green, cyan, red, magenta, brown,
// light grey) to the curses number of the same colour, and back: the two
// orders differ by swapping blue with red and cyan with brown, so the
// mapping is its own inverse.
short CursesColourOf(int dosColour);

}  // namespace platform::terminal
