/*
 * Splits a DOS attribute byte into foreground, background, bright and blink, then expresses them
 * as curses colours and attribute bits. The colour depth decides how brightness appears: as a
 * higher colour number or as bold.
 */
#include "host_terminal/colour_map.h"

#include <curses.h>

#include <array>

namespace host_terminal {

namespace {

constexpr std::array<short, 8> kCursesOfDos = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
static_assert(kCursesOfDos.size() == 8);

constexpr int kBrightBit = 0x08;
constexpr int kBlinkBit = 0x80;
constexpr short kBrightColours = 8;

}  // namespace

ColourDepth DepthForColourCount(int colours) {
  if (colours >= 16) return ColourDepth::kSixteenColours;
  if (colours >= 8) return ColourDepth::kEightColours;
  return ColourDepth::kMonochrome;
}

// The mask keeps the index within the table, so bright 12 gives the same colour as 4.
short CursesColourOf(int dosColour) { return kCursesOfDos[dosColour & 7]; }

CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = (foreground & kBrightBit) != 0;
  CellStyle style;
  if (attribute & kBlinkBit) style.attributes |= A_BLINK;
  if (depth == ColourDepth::kMonochrome) {
    // Without colours, a background other than black shows as reverse video.
    if (background != 0) style.attributes |= A_REVERSE;
    if (bright) style.attributes |= A_BOLD;
    return style;
  }
  style.background = CursesColourOf(background);
  style.foreground = CursesColourOf(foreground);
  // Bright red, DOS 12, becomes curses 1 and here 9; with eight colours it stays 1 and turns bold.
  if (bright && depth == ColourDepth::kSixteenColours) style.foreground += kBrightColours;
  if (bright && depth == ColourDepth::kEightColours) style.attributes |= A_BOLD;
  return style;
}

}  // namespace host_terminal
