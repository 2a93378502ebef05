// The breaking of a list of entries into lines: between entries only, the
// comma of a line the list goes on after counted in its width.
#include "printouts/entry_wrapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case gives WrapEntries a list, a separator and a width, and compares the whole vector of
// lines, so a missing or extra line fails too.
struct WrapCase {
  // Becomes part of the gtest name: letters, digits and underscores only, and unique within the
  // suite.
  const char* name;
  std::vector<std::string> entries;
  const char* separator;
  // A limit that a single entry may exceed: "toolong," is 8 characters at width 4.
  std::size_t width;
  std::vector<std::string> lines;
};

class EntryWrappingTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(EntryWrappingTest, BreaksBetweenEntries) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(printouts::WrapEntries(c.entries, c.separator, c.width), c.lines);
}

// At width 5 "ab,cd" fits as the list's end, but with "e" to follow its comma would be a sixth
// character, so "cd" moves down. "A Gluten, C Ei," is exactly 15; the separator's blank would be
// the 16th and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryWrappingTest,
    ::testing::Values(WrapCase{"Nothing", {}, ",", 5, {}},
                      WrapCase{"TheLastEntryFillsTheWidth", {"ab", "cd"}, ",", 5, {"ab,cd"}},
                      WrapCase{"AnEntryWithItsCommaFillsTheWidth", {"ab", "cd", "ef"}, ",", 6, {"ab,cd,", "ef"}},
                      WrapCase{"NoRoomForTheComma", {"ab", "cd", "e"}, ",", 5, {"ab,", "cd,e"}},
                      WrapCase{"TheBlankOfTheSeparatorEndsNoLine",
                               {"A Gluten", "C Ei", "G Milch"},
                               ", ",
                               15,
                               {"A Gluten, C Ei,", "G Milch"}},
                      WrapCase{
                          "AnEntryWiderThanALineStandsAlone", {"a", "toolong", "b"}, ",", 4, {"a,", "toolong,", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
