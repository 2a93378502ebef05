#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// One keystroke as the BIOS keyboard service delivers it: an ordinary key has
// its CP437 character; an extended key (function and cursor keys) has
// character 0 and its scan code.
struct BiosKey {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
};

// Where keystrokes come from. WaitKey blocks until a key is there; a host
// shows the screen before it waits. A host may throw from it to end the
// program (a termination signal, a test script that ran out).
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual BiosKey WaitKey() = 0;
};

// The DOS key stream: ReadKey gives one byte per call; an extended key gives
// 0, then its scan code on the next call.
class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(source) {}

  std::uint8_t ReadKey();

 private:
  KeySource& source_;
  std::optional<std::uint8_t> pendingScanCode_;
};

}  // namespace pc
