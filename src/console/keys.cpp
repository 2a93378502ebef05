#include "console/keys.h"

#include <algorithm>

namespace console {

KeyCode ReadKeyCode(pc::Keyboard& keyboard) {
  const std::uint8_t character = keyboard.ReadKey();
  if (character != 0) return character;
  return static_cast<KeyCode>(kExtendedKeyBase + keyboard.ReadKey());
}

KeyCode ReadKeyUntil(pc::Keyboard& keyboard, std::initializer_list<KeyCode> choices) {
  KeyCode key = 0;
  do {
    key = ReadKeyCode(keyboard);
  } while (std::find(choices.begin(), choices.end(), key) == choices.end());
  return key;
}

}  // namespace console
