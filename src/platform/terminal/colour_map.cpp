/*
 * Translates DOS attribute bytes into curses styles and numbers the colour pairs those styles use.
 * DepthFor picks the depth once the terminal offers enough colours and pairs; StyleOf and
 * ColoursOfPair must then be given that same depth, since it fixes how many foregrounds one
 * background spans in a pair number.
 */
#include "platform/terminal/colour_map.h"

#include <array>

#include <curses.h>

namespace platform::terminal {

namespace {

constexpr std::array<short, 8> kCursesOfDos = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
static_assert(kCursesOfDos.size() == 8);

constexpr int kBackgrounds = 8;
constexpr int kBrightBit = 0x08;
constexpr int kBlinkBit = 0x80;

int ForegroundsOf(ColourDepth depth) { return depth == ColourDepth::kSixteenColours ? 16 : 8; }

}  // namespace

ColourDepth DepthFor(int colours, int colourPairs) {
  for (const ColourDepth depth : {ColourDepth::kSixteenColours, ColourDepth::kEightColours}) {
    // Both limits must hold: 16 colours with only 64 pairs fall short of the 128 needed and give
    // kEightColours.
    if (colours >= ForegroundsOf(depth) && colourPairs >= PairCount(depth)) return depth;
  }
  return ColourDepth::kMonochrome;
}

short CursesColourOf(int dosColour) { return kCursesOfDos[dosColour & 7]; }

// With 0x1E (foreground 14, background 1), sixteen colours give pair 1 * 16 + 14 = 30; eight give
// pair 1 * 8 + 6 = 14 and A_BOLD for the bright bit.
CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellStyle style;
  if (attribute & kBlinkBit) style.attributes |= A_BLINK;
  if (depth == ColourDepth::kMonochrome) {
    if (background != 0) style.attributes |= A_REVERSE;
    if (foreground & kBrightBit) style.attributes |= A_BOLD;
    return style;
  }
  if (depth == ColourDepth::kEightColours) {
    if (foreground & kBrightBit) style.attributes |= A_BOLD;
    style.pair = static_cast<short>(background * 8 + (foreground & 7));
    return style;
  }
  style.pair = static_cast<short>(background * 16 + foreground);
  return style;
}

PairColours ColoursOfPair(short pair, ColourDepth depth) {
  const int foregrounds = ForegroundsOf(depth);
  const int foreground = pair % foregrounds;
  const int background = pair / foregrounds;
  // CursesColourOf drops the bright bit, so it is added back here: foreground 14 becomes
  // COLOR_YELLOW + 8.
  const short bright = (foreground & kBrightBit) ? 8 : 0;
  return {static_cast<short>(CursesColourOf(foreground) + bright), CursesColourOf(background)};
}

int PairCount(ColourDepth depth) {
  return depth == ColourDepth::kMonochrome ? 0 : kBackgrounds * ForegroundsOf(depth);
}

}  // namespace platform::terminal
