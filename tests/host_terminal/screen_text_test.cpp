/*
 * Checks which part of the DOS screen is kept as text: the rows from the top down to the cursor,
 * converted from code page 437 to UTF-8, each ended by a newline. Each test fills a fresh video
 * memory cell by cell and compares the whole string, so blank rows and trailing blanks count.
 */
#include "host_terminal/screen_text.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace host_terminal {
namespace {

using base::operator""_cp;

// Writes one cell per byte, which is why callers convert their UTF-8 literals with _cp first.
// There is no wrapping at the right edge.
void Put(pc::VideoMemory& video, int column, int row, std::string_view cp437) {
  for (const char c : cp437) video.PutCell(column++, row, static_cast<std::uint8_t>(c), 0x07);
}

TEST(KeptScreenTextTest, EndsAboveAnEmptyCursorRow) {
  pc::VideoMemory video;
  Put(video, 1, 2, "┌──┐"_cp);
  Put(video, 1, 3, "│ TAFELINO.EXE  V 1.1        Tellerwerk │"_cp);
  Put(video, 1, 4, "└──┘"_cp);
  EXPECT_EQ(KeptScreenText(video, 5), "\n┌──┐\n│ TAFELINO.EXE  V 1.1        Tellerwerk │\n└──┘\n");
}

TEST(KeptScreenTextTest, IncludesACursorRowThatHoldsText) {
  pc::VideoMemory video;
  Put(video, 1, 1, "Falsche Prg.Version gegenüber Datendatei!"_cp);
  EXPECT_EQ(KeptScreenText(video, 1), "Falsche Prg.Version gegenüber Datendatei!\n");
  EXPECT_EQ(KeptScreenText(video, 2), "Falsche Prg.Version gegenüber Datendatei!\n");
}

TEST(KeptScreenTextTest, AnEmptyScreenKeepsNothing) {
  pc::VideoMemory video;
  EXPECT_EQ(KeptScreenText(video, 1), "");
}

// The NULs in columns 10 and 80 of row 1 vanish with the trailing blanks, while the one in column
// 1 of row 2 has text after it and becomes a space.
TEST(KeptScreenTextTest, CutsTrailingBlanksAndNulsButKeepsInnerOnes) {
  pc::VideoMemory video;
  Put(video, 3, 1, "a  b"_cp);
  video.PutCell(10, 1, 0, 0x07);
  video.PutCell(80, 1, 0, 0x07);
  video.PutCell(1, 2, 0, 0x07);
  Put(video, 2, 2, "x"_cp);
  EXPECT_EQ(KeptScreenText(video, 3), "  a  b\n x\n");
}

TEST(KeptScreenTextTest, ReadsThePageTheModeDisplays) {
  pc::VideoMemory video;
  video.SetModeByte(pc::VideoMemory::kMonochromeMode);
  Put(video, 1, 1, "mono"_cp);
  EXPECT_EQ(KeptScreenText(video, 2), "mono\n");
}

// Row 26 is taken as 25: the 24 empty rows above give one newline each, then the text follows.
TEST(KeptScreenTextTest, ACursorBelowTheScreenCountsAsRow25) {
  pc::VideoMemory video;
  Put(video, 1, 25, "last"_cp);
  EXPECT_EQ(KeptScreenText(video, 26), std::string(24, '\n') + "last\n");
}

}  // namespace
}  // namespace host_terminal
