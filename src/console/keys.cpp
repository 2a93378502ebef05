#include "console/keys.h"

namespace console {

KeyCode ReadKeyCode(pc::Keyboard& keyboard) {
  const std::uint8_t character = keyboard.ReadKey();
  if (character != 0) return character;
  return static_cast<KeyCode>(kExtendedKeyBase + keyboard.ReadKey());
}

}  // namespace console
