#pragma once

#include <array>
#include <functional>

namespace host_terminal {

// The curses colour pairs of one screen, set up as colour combinations first
// appear: a program shows few of them, and terminals with 8 colours often
// have only 64 pairs, fewer than the combinations. Pair 0 is never set up,
// since curses shows it in the terminal's own colours.
class ColourPairs {
 public:
  // initPair is init_pair, or a recorder in a test.
  using InitPair = std::function<void(short pair, short foreground, short background)>;
  ColourPairs(int pairsAvailable, InitPair initPair);

  // The pair of a combination of curses colours (foreground 0..15,
  // background 0..7); -1 stands for the terminal's own colours and gives
  // pair 0, as do all new combinations once the pairs have run out.
  short PairFor(short foreground, short background);

 private:
  static constexpr int kForegrounds = 16;
  static constexpr int kBackgrounds = 8;

  int pairsAvailable_;
  InitPair initPair_;
  short nextPair_ = 1;
  std::array<short, kForegrounds * kBackgrounds> pairOf_{};
};

}  // namespace host_terminal
