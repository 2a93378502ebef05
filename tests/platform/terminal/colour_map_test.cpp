/*
 * Checks how a DOS attribute byte becomes a curses colour pair plus attribute flags at three
 * colour depths. StyleOf picks the pair and ColoursOfPair says what that pair must show, so the
 * tests run one into the other and compare the result with the colours in the byte. A table covers
 * chosen bytes, a loop covers all 256 on the two colour depths, and the last tests check the
 * colour order and the choice of depth. Only the constants of curses are used, so no terminal is
 * started.
 */
#include "platform/terminal/colour_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace platform::terminal {
namespace {

struct StyleCase {
  std::string name;
  std::uint8_t attribute;
  ColourDepth depth;
  short pair;
  unsigned attributes;
  PairColours colours;  // of the pair; unused on a monochrome terminal
};

constexpr auto k16 = ColourDepth::kSixteenColours;
constexpr auto k8 = ColourDepth::kEightColours;
constexpr auto kMono = ColourDepth::kMonochrome;

class StyleOfTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, MapsTheAttributeByte) {
  const StyleCase& c = GetParam();
  const CellStyle style = StyleOf(c.attribute, c.depth);
  EXPECT_EQ(style.pair, c.pair);
  EXPECT_EQ(style.attributes, c.attributes);
  // Monochrome styles all use pair 0 and carry their meaning in the attributes alone, so there are
  // no pair colours to compare.
  if (c.depth != kMono) {
    EXPECT_EQ(ColoursOfPair(style.pair, c.depth), c.colours);
  }
}

// With sixteen colours the pair is background * 16 + foreground: 0x1E gives 1 * 16 + 14 = 30. With
// eight it is background * 8 + the low three foreground bits, and the bright bit becomes A_BOLD:
// 0x43 gives 4 * 8 + 3 = 35, 0x0A gives pair 2 in bold.
INSTANTIATE_TEST_SUITE_P(
    Attributes, StyleOfTest,
    ::testing::Values(
        StyleCase{"LightGreyOnBlack16", 0x07, k16, 7, 0, {COLOR_WHITE, COLOR_BLACK}},
        StyleCase{"BlackOnLightGrey16", 0x70, k16, 112, 0, {COLOR_BLACK, COLOR_WHITE}},
        StyleCase{"BlackOnBlack16", 0x00, k16, 0, 0, {COLOR_BLACK, COLOR_BLACK}},
        StyleCase{"Blue16", 0x01, k16, 1, 0, {COLOR_BLUE, COLOR_BLACK}},
        StyleCase{"Brown16", 0x06, k16, 6, 0, {COLOR_YELLOW, COLOR_BLACK}},
        StyleCase{"Green16", 0x02, k16, 2, 0, {COLOR_GREEN, COLOR_BLACK}},
        StyleCase{"LightGreen16", 0x0A, k16, 10, 0, {COLOR_GREEN + 8, COLOR_BLACK}},
        StyleCase{"LightRed16", 0x0C, k16, 12, 0, {COLOR_RED + 8, COLOR_BLACK}},
        StyleCase{"BlinkingLightRed16", 0x8C, k16, 12, A_BLINK, {COLOR_RED + 8, COLOR_BLACK}},
        StyleCase{"YellowOnBlue16", 0x1E, k16, 30, 0, {COLOR_YELLOW + 8, COLOR_BLUE}},
        StyleCase{"WhiteOnCyan16", 0x3F, k16, 63, 0, {COLOR_WHITE + 8, COLOR_CYAN}},
        StyleCase{"LightGreen8", 0x0A, k8, 2, A_BOLD, {COLOR_GREEN, COLOR_BLACK}},
        StyleCase{"DarkGrey8", 0x08, k8, 0, A_BOLD, {COLOR_BLACK, COLOR_BLACK}},
        StyleCase{"BlinkingLightRed8", 0x8C, k8, 4, A_BOLD | A_BLINK, {COLOR_RED, COLOR_BLACK}},
        StyleCase{"CyanOnRed8", 0x43, k8, 35, 0, {COLOR_CYAN, COLOR_RED}},
        StyleCase{"BlackOnLightGrey8", 0x70, k8, 56, 0, {COLOR_BLACK, COLOR_WHITE}},
        StyleCase{"NormalMono", 0x07, kMono, 0, 0, {}},
        StyleCase{"ReverseMono", 0x70, kMono, 0, A_REVERSE, {}},
        StyleCase{"AnyBackgroundIsReverseMono", 0x17, kMono, 0, A_REVERSE, {}},
        StyleCase{"BrightMono", 0x0F, kMono, 0, A_BOLD, {}},
        StyleCase{"BlinkingBrightMono", 0x8C, kMono, 0, A_BOLD | A_BLINK, {}},
        StyleCase{"BrightReverseMono", 0x1F, kMono, 0, A_REVERSE | A_BOLD, {}}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

// Every attribute byte lands on a pair that exists and shows its own colours,
// so no two colour combinations share a pair.
TEST(ColourMapTest, EveryAttributeHasAPairOfItsOwnColours) {
  for (const ColourDepth depth : {k16, k8}) {
    for (int attribute = 0; attribute < 256; ++attribute) {
      const int foreground = attribute & 0x0F;
      // Bit 7 is blinking and not part of the background, so 0x0C and 0x8C must show the same
      // colours.
      const int background = (attribute >> 4) & 0x07;
      const CellStyle style = StyleOf(static_cast<std::uint8_t>(attribute), depth);
      ASSERT_GE(style.pair, 0);
      ASSERT_LT(style.pair, PairCount(depth));
      // At sixteen colours a bright foreground is its base colour plus 8: 12 maps to COLOR_RED, 1,
      // and becomes 9. At eight colours the pair keeps the base colour.
      const short bright = depth == k16 && foreground >= 8 ? 8 : 0;
      const PairColours expected{static_cast<short>(CursesColourOf(foreground) + bright), CursesColourOf(background)};
      ASSERT_EQ(ColoursOfPair(style.pair, depth), expected) << "attribute " << attribute;
    }
  }
}

TEST(ColourMapTest, DosAndCursesOrderSwapBlueWithRedAndCyanWithBrown) {
  constexpr short kExpected[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int dos = 0; dos < 8; ++dos) {
    EXPECT_EQ(CursesColourOf(dos), kExpected[dos]);
    // The two orders differ by exchanging bits 0 and 2 (1 with 4, 3 with 6), so mapping twice
    // gives back the start.
    EXPECT_EQ(CursesColourOf(CursesColourOf(dos)), dos);
  }
}

struct DepthCase {
  int colours;
  int pairs;
  ColourDepth depth;
};

// Both counts must suffice: sixteen foregrounds on eight backgrounds need 128 pairs, eight on
// eight need 64. So 16 colours with 64 pairs fall back to eight, and 8 colours with 63 pairs to
// monochrome.
TEST(ColourMapTest, DepthFollowsColoursAndPairs) {
  const DepthCase cases[] = {
      {256, 65536, k16}, {16, 256, k16}, {16, 128, k16}, {16, 64, k8}, {88, 64, k8},
      {8, 64, k8},       {8, 63, kMono}, {2, 0, kMono},  {0, 0, kMono},
  };
  for (const DepthCase& c : cases) {
    EXPECT_EQ(DepthFor(c.colours, c.pairs), c.depth) << c.colours << " colours, " << c.pairs << " pairs";
  }
}

}  // namespace
}  // namespace platform::terminal
