#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "pc/keyboard.h"

namespace host_terminal {

// One result of curses' get_wch: a key code (KEY_CODE_YES) or a character.
struct CursesInput {
  bool isKeyCode = false;
  int value = 0;  // the KEY_* code, or the wide character
};

// Pure: the keystroke the PC keyboard would have delivered, or nothing for
// input that has no DOS key (KEY_RESIZE, unknown keys, characters outside
// code page 437, NUL).
std::optional<pc::BiosKey> DecodeKey(CursesInput input);

// Pure: whether the input is F10, the key that ends the program from the
// size notice.
bool IsEndKey(CursesInput input);

// An escape sequence that curses did not turn into a key, fed the inputs
// that follow its ESC: a CSI (ESC [) or an SS3 (ESC O), then parameter and
// intermediate bytes 0x20 to 0x3F and a final byte 0x40 to 0x7E (an SS3
// mostly has the final byte alone, some terminals send parameters as in
// ESC O2P). Terminals send them for keys the PC did not have (Ctrl+Left as
// ESC [1;5D in tmux and GNU screen whatever TERM says); the PC ignored such
// keys, so the whole sequence is dropped instead of reaching the program as
// ESC and characters.
class EscapeSequence {
 public:
  enum class Step {
    kMore,      // the input belongs to the sequence, which goes on
    kComplete,  // the input ends the sequence
    kOutside,   // the input is no part of it: the next key
  };
  // Pre: no input completed the sequence or was outside it.
  Step Feed(CursesInput input);
  // Whether an introducer ([ or O) followed the ESC: before that, the ESC
  // is the Escape key.
  bool Begun() const { return begun_; }

 private:
  bool begun_ = false;
};

// Sequences that terminals send for Home, End, Del, the cursor keys and the
// function keys besides the ones their terminfo entry names; added with
// define_key.
struct KeySequence {
  std::string_view bytes;
  int keyCode;
};
std::span<const KeySequence> AlternativeKeySequences();

}  // namespace host_terminal
