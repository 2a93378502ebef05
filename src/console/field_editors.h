#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "pc/machine.h"

namespace console {

// The modal single-line editors of all typed input. Each draws its field in
// kFieldColours, reads keys with ReadKeyCode until the input is complete,
// redraws the field and leaves kNormalColours in force, whatever was in
// force before the call. A key an editor does not use is ignored silently.
inline constexpr std::uint8_t kFieldColours = 0x70;   // black on light grey
inline constexpr std::uint8_t kNormalColours = 0x07;  // light grey on black

// The text, number and byte editors write the prompt at (column, row) in the
// colours in force at the call; the field follows right after it. The prompt
// and every drawing of the field end with a teletype line break, so a field
// belongs on rows 1..24. They also end on a key of alsoEnding, once the key
// has done what it does in the field (ESC empties the text or gives 0), and
// return the key that ended the input.

// Overwrite editing of CP437 text (no insert mode) in maxLength columns; the
// text changes in place. Ends on Enter, or when a character is typed into
// the last column. A text longer than maxLength is shown and edited whole.
KeyCode EditTextField(pc::Machine& machine, int column, int row, int maxLength, std::string_view prompt,
                      std::string& text, std::initializer_list<KeyCode> alsoEnding = {});

// A short code (an allergen's code, an additive's number) in width columns,
// edited as the text field, but ended only by Enter or a key of
// alsoEnding: a character typed into the last column replaces the one
// there, so that the Enter after a full field is not left to the next
// input.
KeyCode EditCodeField(pc::Machine& machine, int column, int row, int width, std::string& text,
                      std::initializer_list<KeyCode> alsoEnding = {});

// A decimal number right-aligned in width columns; the first digit replaces
// the old value, ESC gives 0, a value above the type's largest shows "E"
// until ESC. The variable follows every key; Enter ends the input.
KeyCode EditNumberField(pc::Machine& machine, int column, int row, int width, std::string_view prompt,
                        std::uint16_t& value, std::initializer_list<KeyCode> alsoEnding = {});
KeyCode EditByteField(pc::Machine& machine, int column, int row, int width, std::string_view prompt,
                      std::uint8_t& value, std::initializer_list<KeyCode> alsoEnding = {});

// An amount of up to integerDigits digits, "." or "," and up to decimals
// decimals, right-aligned in integerDigits + decimals + 1 columns from the
// cursor position at the call; no line breaks. The variable changes only when
// Enter ends the input. Pre: the caller has placed the cursor on the field.
void EditPriceField(pc::Machine& machine, int integerDigits, int decimals, double& value);

}  // namespace console
