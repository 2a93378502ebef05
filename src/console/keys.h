#pragma once

#include <cstdint>
#include <initializer_list>

#include "pc/keyboard.h"

namespace console {

// A key as the screens test it: the character code 1..255 (CP437) of an
// ordinary key, 300 + the scan code of an extended key.
using KeyCode = std::uint16_t;

inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEscape = 27;
inline constexpr KeyCode kF1 = 359;
inline constexpr KeyCode kF2 = 360;
inline constexpr KeyCode kF3 = 361;
inline constexpr KeyCode kF4 = 362;
inline constexpr KeyCode kF5 = 363;
inline constexpr KeyCode kF6 = 364;
inline constexpr KeyCode kF7 = 365;
inline constexpr KeyCode kF8 = 366;
inline constexpr KeyCode kF9 = 367;
inline constexpr KeyCode kF10 = 368;
inline constexpr KeyCode kHome = 371;
inline constexpr KeyCode kPageUp = 373;
inline constexpr KeyCode kCursorLeft = 375;
inline constexpr KeyCode kCursorRight = 377;
inline constexpr KeyCode kPageDown = 381;
inline constexpr KeyCode kDel = 383;

inline constexpr KeyCode kExtendedKeyBase = 300;

// Waits for one key: its character code, or 300 + the scan code when the
// keyboard delivers character 0 and then the scan code.
KeyCode ReadKeyCode(pc::Keyboard& keyboard);

// Reads keys until one of choices comes, and returns it; the others are
// ignored.
KeyCode ReadKeyUntil(pc::Keyboard& keyboard, std::initializer_list<KeyCode> choices);

bool IsOneOf(KeyCode key, std::initializer_list<KeyCode> keys);

}  // namespace console
