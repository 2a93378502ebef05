/*
 * Splits an extended keystroke into two bytes, holding its scan code back until the next call.
 */
#include "pc/keyboard.h"

namespace pc {

std::uint8_t Keyboard::ReadKey() {
  if (pendingScanCode_) {
    const std::uint8_t scanCode = *pendingScanCode_;
    pendingScanCode_.reset();
    return scanCode;
  }
  const BiosKey key = source_.WaitKey();
  if (key.character == 0) pendingScanCode_ = key.scanCode;
  return key.character;
}

}  // namespace pc
