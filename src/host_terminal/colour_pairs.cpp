/*
 * Hands out curses colour pairs on first use and remembers them by combination, so each pair is
 * set up once.
 */
#include "host_terminal/colour_pairs.h"

#include <utility>

namespace host_terminal {

ColourPairs::ColourPairs(int pairsAvailable, InitPair initPair)
    : pairsAvailable_(pairsAvailable), initPair_(std::move(initPair)) {}

short ColourPairs::PairFor(short foreground, short background) {
  if (foreground < 0 || foreground >= kForegrounds || background < 0 || background >= kBackgrounds) return 0;
  short& pair = pairOf_[foreground * kBackgrounds + background];
  // With 64 pairs, 1 to 63 are handed out; later combinations keep 0.
  if (pair == 0 && nextPair_ < pairsAvailable_) {
    pair = nextPair_++;
    initPair_(pair, foreground, background);
  }
  return pair;
}

}  // namespace host_terminal
