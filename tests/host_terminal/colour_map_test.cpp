/*
 * Pins down how a DOS text attribute byte turns into a curses foreground, background and attribute
 * set at three colour depths. A table of named cases feeds one parameterised test, which compares
 * the complete style, so a stray attribute fails a case just as a wrong colour does. Two plain
 * tests cover the steps around it: the conversion between DOS and curses colour numbers, and the
 * thresholds that turn a terminal's colour count into a depth.
 */
#include "host_terminal/colour_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace host_terminal {
namespace {

struct StyleCase {
  std::string name;
  std::uint8_t attribute;
  ColourDepth depth;
  CellStyle style;
};

constexpr auto k16 = ColourDepth::kSixteenColours;
constexpr auto k8 = ColourDepth::kEightColours;
constexpr auto kMono = ColourDepth::kMonochrome;
// Offset from a curses colour 0 to 7 to its bright variant on a sixteen-colour terminal: light
// green is COLOR_GREEN + 8 = 2 + 8 = 10.
constexpr short kBright = 8;

class StyleOfTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, MapsTheAttributeByte) {
  EXPECT_EQ(StyleOf(GetParam().attribute, GetParam().depth), GetParam().style);
}

// Bits 0 to 2 give the foreground, bit 3 brightness, bits 4 to 6 the background and bit 7
// blinking. 0x1E has background 1 (blue) and foreground 14 = 6 + 8; DOS colour 6 is COLOR_YELLOW,
// so the result is bright yellow. With eight colours the brightness bit becomes A_BOLD instead of
// the offset. In monochrome both colours are -1 and a non-zero background gives A_REVERSE; 0x8C
// stays unreversed because its top bit is blinking, not background.
INSTANTIATE_TEST_SUITE_P(
    Attributes, StyleOfTest,
    ::testing::Values(StyleCase{"LightGreyOnBlack16", 0x07, k16, {COLOR_WHITE, COLOR_BLACK, 0}},
                      StyleCase{"BlackOnLightGrey16", 0x70, k16, {COLOR_BLACK, COLOR_WHITE, 0}},
                      StyleCase{"BlackOnBlack16", 0x00, k16, {COLOR_BLACK, COLOR_BLACK, 0}},
                      StyleCase{"Blue16", 0x01, k16, {COLOR_BLUE, COLOR_BLACK, 0}},
                      StyleCase{"Brown16", 0x06, k16, {COLOR_YELLOW, COLOR_BLACK, 0}},
                      StyleCase{"Green16", 0x02, k16, {COLOR_GREEN, COLOR_BLACK, 0}},
                      StyleCase{"DarkGrey16", 0x08, k16, {COLOR_BLACK + kBright, COLOR_BLACK, 0}},
                      StyleCase{"LightGreen16", 0x0A, k16, {COLOR_GREEN + kBright, COLOR_BLACK, 0}},
                      StyleCase{"LightRed16", 0x0C, k16, {COLOR_RED + kBright, COLOR_BLACK, 0}},
                      StyleCase{"BlinkingLightRed16", 0x8C, k16, {COLOR_RED + kBright, COLOR_BLACK, A_BLINK}},
                      StyleCase{"YellowOnBlue16", 0x1E, k16, {COLOR_YELLOW + kBright, COLOR_BLUE, 0}},
                      StyleCase{"WhiteOnCyan16", 0x3F, k16, {COLOR_WHITE + kBright, COLOR_CYAN, 0}},
                      StyleCase{"LightCyanOnRed16", 0x4B, k16, {COLOR_CYAN + kBright, COLOR_RED, 0}},
                      StyleCase{"LightGreen8", 0x0A, k8, {COLOR_GREEN, COLOR_BLACK, A_BOLD}},
                      StyleCase{"DarkGrey8", 0x08, k8, {COLOR_BLACK, COLOR_BLACK, A_BOLD}},
                      StyleCase{"BlinkingLightRed8", 0x8C, k8, {COLOR_RED, COLOR_BLACK, A_BOLD | A_BLINK}},
                      StyleCase{"CyanOnRed8", 0x43, k8, {COLOR_CYAN, COLOR_RED, 0}},
                      StyleCase{"BlackOnLightGrey8", 0x70, k8, {COLOR_BLACK, COLOR_WHITE, 0}},
                      StyleCase{"NormalMono", 0x07, kMono, {-1, -1, 0}},
                      StyleCase{"ReverseMono", 0x70, kMono, {-1, -1, A_REVERSE}},
                      StyleCase{"AnyBackgroundIsReverseMono", 0x17, kMono, {-1, -1, A_REVERSE}},
                      StyleCase{"BrightMono", 0x0F, kMono, {-1, -1, A_BOLD}},
                      StyleCase{"BlinkingBrightMono", 0x8C, kMono, {-1, -1, A_BOLD | A_BLINK}},
                      StyleCase{"BrightReverseMono", 0x1F, kMono, {-1, -1, A_REVERSE | A_BOLD}}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

// The two orders differ by exchanging bits 0 and 2: DOS blue 1 (001) is curses 4 (100), while
// magenta 5 (101) stays as it is. The exchange undoes itself, which is why converting twice must
// give the DOS number back.
TEST(ColourMapTest, DosAndCursesOrderSwapBlueWithRedAndCyanWithBrown) {
  constexpr short kExpected[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int dos = 0; dos < 8; ++dos) {
    EXPECT_EQ(CursesColourOf(dos), kExpected[dos]);
    EXPECT_EQ(CursesColourOf(CursesColourOf(dos)), dos);
  }
}

// Each threshold is tried at its exact value and one below it, so a count between two depths, such
// as 15, has to fall to the lower one.
TEST(ColourMapTest, DepthFollowsTheColourCount) {
  EXPECT_EQ(DepthForColourCount(256), k16);
  EXPECT_EQ(DepthForColourCount(16), k16);
  EXPECT_EQ(DepthForColourCount(15), k8);
  EXPECT_EQ(DepthForColourCount(8), k8);
  EXPECT_EQ(DepthForColourCount(7), kMono);
  EXPECT_EQ(DepthForColourCount(0), kMono);
}

}  // namespace
}  // namespace host_terminal
