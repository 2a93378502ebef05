/*
 * Numbers the pairs from 1 in order of first use and remembers them by combination, so a repeated
 * combination calls initPair_ no second time.
 */
#include "platform/terminal/colour_pairs.h"

#include <utility>

namespace platform::terminal {

ColourPairs::ColourPairs(int pairsAvailable, InitPair initPair)
    : pairsAvailable_(pairsAvailable), initPair_(std::move(initPair)) {}

short ColourPairs::PairFor(short foreground, short background) {
  if (foreground < 0 || foreground >= kForegrounds || background < 0 || background >= kBackgrounds) return 0;
  short& pair = pairOf_[foreground * kBackgrounds + background];
  // Pair 0 counts as available: 64 pairs allow the numbers 1 to 63.
  if (pair == 0 && nextPair_ < pairsAvailable_) {
    pair = nextPair_++;
    initPair_(pair, foreground, background);
  }
  return pair;
}

}  // namespace platform::terminal
