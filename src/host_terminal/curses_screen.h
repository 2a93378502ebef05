#pragma once

#include <cstdio>
#include <optional>

#include "host_terminal/colour_map.h"
#include "host_terminal/colour_pairs.h"
#include "host_terminal/key_decoder.h"

struct screen;

namespace host_terminal {

// The curses full screen on one terminal: entered once, left once. Keys are
// read raw, without echo, with the keypad decoded and the alternative key
// sequences added.
class CursesScreen {
 public:
  CursesScreen() = default;
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Pre: not active. termType nullptr means $TERM. Throws std::runtime_error
  // when curses cannot use the terminal.
  void Enter(const char* termType, std::FILE* output, std::FILE* input);
  bool Active() const { return state_ == State::kActive; }
  // Leaves the full screen through curses.
  void Leave();
  // Gives the screen up without a word to a terminal that may be gone.
  void Abandon();

  ColourDepth Depth() const { return depth_; }
  // Pre: entered.
  ColourPairs& Pairs() { return *pairs_; }
  int Columns() const;
  int Rows() const;

  // Pre: active. Waits up to the timeout for one input; nothing on a
  // timeout, an interrupting signal or a terminal that is gone. An escape
  // sequence that curses did not decode is read whole and dropped, and the
  // wait starts again; an ESC that begins none is the Escape key.
  std::optional<CursesInput> Read(int timeoutMilliseconds);
  // The input side has hung up: no key will ever come.
  bool InputGone() const;
  // Pre: active.
  void Bell();

 private:
  void FollowTerminalSize();
  // After an ESC: true when a sequence followed it and has been dropped;
  // false when the ESC is the Escape key. What came after either and is no
  // part of a sequence is kept for the next read.
  bool SkipEscapeSequence();
  std::optional<CursesInput> ReadInput(int timeoutMilliseconds);

  enum class State { kNotEntered, kActive, kLeft, kAbandoned };
  screen* screen_ = nullptr;
  State state_ = State::kNotEntered;
  int inputFd_ = -1;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  std::optional<ColourPairs> pairs_;
  std::optional<CursesInput> pending_;
};

}  // namespace host_terminal
