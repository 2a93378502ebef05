/*
 * Folds the one or two values a key delivers into a single code that can be looked up in lists of
 * keys.
 */
#include "console/keys.h"

#include <algorithm>

namespace console {

KeyCode ReadKeyCode(pc::Keyboard& keyboard) {
  const std::uint8_t character = keyboard.ReadKey();
  if (character != 0) return character;
  // Scan code 75 gives 375, above every character code.
  return static_cast<KeyCode>(kExtendedKeyBase + keyboard.ReadKey());
}

KeyCode ReadKeyUntil(pc::Keyboard& keyboard, std::initializer_list<KeyCode> choices) {
  KeyCode key = 0;
  do {
    key = ReadKeyCode(keyboard);
  } while (!IsOneOf(key, choices));
  return key;
}

bool IsOneOf(KeyCode key, std::initializer_list<KeyCode> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace console
