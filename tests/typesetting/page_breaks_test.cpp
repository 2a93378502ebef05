// The blocks of a card down its pages: a dish never parted, a heading and a
// space kept with the dish after them, a space left out at the top of a
// page, the foot on a page of its own when the last has no room for it.
#include "typesetting/page_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using typesetting::Block;
using typesetting::BreakPages;
using typesetting::PageSpace;

Block Dish(double height) { return {height, 5, false, false}; }
Block Heading(double height) { return {height, 10, true, false}; }
Block Blank(double height) { return {height, 0, true, true}; }

// Each block as "page:top", "page:-" for one left out; then "foot page/pages".
std::vector<std::string> Layout(const std::vector<Block>& blocks, const PageSpace& space) {
  const typesetting::PageBreaks breaks = BreakPages(blocks, space);
  std::vector<std::string> layout;
  for (const typesetting::Placement& placed : breaks.blocks) {
    layout.push_back(std::to_string(placed.page) + ":" +
                     (placed.shown ? std::to_string(static_cast<int>(placed.top)) : std::string("-")));
  }
  layout.push_back("foot " + std::to_string(breaks.footPage) + "/" + std::to_string(breaks.pages));
  return layout;
}

struct BreakCase {
  const char* name;
  std::vector<Block> blocks;
  PageSpace space;
  std::vector<std::string> layout;
};

class PageBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PageBreaks, PlacesEachBlock) { EXPECT_EQ(Layout(GetParam().blocks, GetParam().space), GetParam().layout); }

INSTANTIATE_TEST_SUITE_P(
    Cards, PageBreaks,
    ::testing::Values(
        BreakCase{
            "AllOnOnePage", {Heading(20), Dish(30), Dish(30)}, {200, 300, 50}, {"0:0", "0:25", "0:60", "foot 0/1"}},
        // 40 + 5 + 30 = 75 of 80: the third does not fit, and its space
        // before is left out at the top of the next page.
        BreakCase{"ADishThatDoesNotFitBeginsThePage",
                  {Dish(40), Dish(30), Dish(30)},
                  {80, 300, 0},
                  {"0:0", "0:45", "1:0", "foot 1/2"}},
        BreakCase{"AHeadingGoesWithItsDish",
                  {Dish(40), Heading(20), Dish(30)},
                  {80, 300, 0},
                  {"0:0", "1:0", "1:25", "foot 1/2"}},
        BreakCase{"ASpaceAndHeadingGoWithTheDishAndTheSpaceIsLeftOut",
                  {Dish(40), Blank(10), Heading(20), Dish(30)},
                  {90, 300, 0},
                  {"0:0", "1:-", "1:0", "1:25", "foot 1/2"}},
        BreakCase{
            "ASpaceThatFitsStays", {Dish(40), Blank(10), Dish(30)}, {90, 300, 0}, {"0:0", "0:40", "0:55", "foot 0/1"}},
        BreakCase{"TheLaterPagesHoldMore",
                  {Dish(50), Dish(50), Dish(50), Dish(50)},
                  {60, 160, 0},
                  {"0:0", "1:0", "1:55", "1:110", "foot 1/2"}},
        BreakCase{
            "TheFootWithoutRoomGetsAPageOfItsOwn", {Dish(40), Dish(40)}, {100, 100, 20}, {"0:0", "0:45", "foot 1/2"}},
        BreakCase{
            "TheFootWithRoomStaysOnTheLastPage", {Dish(40), Dish(40)}, {100, 100, 15}, {"0:0", "0:45", "foot 0/1"}},
        BreakCase{"ADishTallerThanAPageStandsAlone",
                  {Dish(20), Dish(150), Dish(20)},
                  {100, 100, 0},
                  {"0:0", "1:0", "2:0", "foot 2/3"}},
        BreakCase{"HeadingsTallerThanAPageTogetherAreParted",
                  {Heading(40), Heading(40), Heading(40), Dish(10)},
                  {100, 100, 0},
                  {"0:0", "0:50", "1:0", "1:45", "foot 1/2"}},
        BreakCase{"NoBlocks", {}, {100, 100, 20}, {"foot 0/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
