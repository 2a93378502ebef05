#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/keyboard.h"

namespace platform::terminal {

// One result of curses' get_wch: a key code (KEY_CODE_YES) or a character.
struct CursesInput {
  bool isKeyCode = false;
  int value = 0;  // the KEY_* code, or the wide character
};

// Pure: the keystroke the PC keyboard would have delivered, or nothing for
// input that has no DOS key (KEY_RESIZE, unknown keys, characters outside
// code page 437, NUL).
std::optional<BiosKey> DecodeKey(CursesInput input);

// Pure: whether the input is F10, the key that ends the program from the
// size notice.
bool IsEndKey(CursesInput input);

// Sequences that terminals send for Home, End, Del, the cursor keys and the
// function keys besides the ones their terminfo entry names; added with
// define_key.
struct KeySequence {
  std::string_view bytes;
  int keyCode;
};
std::span<const KeySequence> AlternativeKeySequences();

}  // namespace platform::terminal
