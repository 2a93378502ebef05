/*
 * Checks that colour pairs are handed out on demand, one number per foreground and background
 * combination, starting at 1. The fixture passes in a callback that records each pair set up
 * instead of calling curses, so the tests see both the number returned and the set-up behind it.
 * Pair 0 stands for the terminal's own colours and is also the answer once the pairs have run out.
 */
#include "host_terminal/colour_pairs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace host_terminal {
namespace {

struct InitCall {
  short pair;
  short foreground;
  short background;
  friend bool operator==(const InitCall&, const InitCall&) = default;
};

class ColourPairsTest : public ::testing::Test {
 protected:
  // The callback holds a pointer to the fixture, so a ColourPairs built with it must not outlive
  // the test.
  ColourPairs::InitPair Recorder() {
    return [this](short pair, short foreground, short background) { calls.push_back({pair, foreground, background}); };
  }
  std::vector<InitCall> calls;
};

TEST_F(ColourPairsTest, SetsUpEachCombinationOnceFromPairOne) {
  ColourPairs pairs(64, Recorder());
  EXPECT_EQ(pairs.PairFor(7, 0), 1);
  EXPECT_EQ(pairs.PairFor(0, 7), 2);
  EXPECT_EQ(pairs.PairFor(7, 0), 1);
  EXPECT_EQ(pairs.PairFor(0, 0), 3);
  EXPECT_EQ(calls, (std::vector<InitCall>{{1, 7, 0}, {2, 0, 7}, {3, 0, 0}}));
}

TEST_F(ColourPairsTest, TheTerminalsOwnColoursArePairZero) {
  ColourPairs pairs(64, Recorder());
  EXPECT_EQ(pairs.PairFor(-1, -1), 0);
  EXPECT_TRUE(calls.empty());
}

// 8 colours x 8 backgrounds on a terminal with 64 pairs: pair 0 is not
// set up, so one combination is left without a pair of its own.
TEST_F(ColourPairsTest, RunsOutGracefullyAndKeepsThePairsGiven) {
  ColourPairs pairs(64, Recorder());
  std::set<short> given;
  for (short background = 0; background < 8; ++background) {
    for (short foreground = 0; foreground < 8; ++foreground) given.insert(pairs.PairFor(foreground, background));
  }
  EXPECT_EQ(given.size(), 64u);  // 1..63 and 0 for the last one
  EXPECT_EQ(*given.begin(), 0);
  EXPECT_EQ(*given.rbegin(), 63);
  EXPECT_EQ(calls.size(), 63u);
  // (7, 7) came last in the loop and still gets 0 when asked again, while (0, 0) came first and
  // keeps pair 1.
  EXPECT_EQ(pairs.PairFor(7, 7), 0);
  EXPECT_EQ(pairs.PairFor(0, 0), 1);
}

TEST_F(ColourPairsTest, AllSixteenColourCombinationsFitA256ColourTerminal) {
  ColourPairs pairs(65536, Recorder());
  std::set<short> given;
  for (short background = 0; background < 8; ++background) {
    for (short foreground = 0; foreground < 16; ++foreground) given.insert(pairs.PairFor(foreground, background));
  }
  EXPECT_EQ(given.size(), 128u);
  // A 0 here would mean that some combination had fallen back to the terminal's own colours.
  EXPECT_EQ(given.count(0), 0u);
}

}  // namespace
}  // namespace host_terminal
