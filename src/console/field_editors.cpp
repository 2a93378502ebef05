#include "console/field_editors.h"

#include <algorithm>
#include <limits>

#include "base/decimal_text.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"

namespace console {

namespace {

using pc::TextConsole;

bool IsDigitKey(KeyCode key) { return key >= '0' && key <= '9'; }
int DigitOf(KeyCode key) { return key - '0'; }

// 10 to the power, exactly as a double holds it up to 10^22: the product of
// exact factors, no rounding.
double PowerOfTen(int exponent) {
  double power = 1.0;
  for (int i = 0; i < exponent; ++i) power *= 10.0;
  return power;
}

// Writes the prompt and a line break; returns the field's first column.
int WritePrompt(TextConsole& console, int column, int row, std::string_view prompt) {
  WriteAt(console, column, row, prompt);
  console.WriteLine();
  return column + static_cast<int>(prompt.size());
}

// ---- text field -----------------------------------------------------------

// The cursor index counts characters from 1; text.size() + 1 stands just
// after the end.
void EraseAt(std::string& text, int index) {
  if (index >= 1 && index <= static_cast<int>(text.size())) text.erase(static_cast<std::size_t>(index - 1), 1);
}

bool IsTextCharacter(KeyCode key) { return key >= 32 && key <= 254; }

void ApplyTextKey(KeyCode key, std::string& text, int& index) {
  const int length = static_cast<int>(text.size());
  if (IsTextCharacter(key)) {
    const char character = static_cast<char>(key);
    if (index <= length) {
      text[static_cast<std::size_t>(index - 1)] = character;
    } else {
      text.push_back(character);
    }
    ++index;
  } else if (key == kEscape) {
    text.clear();
    index = 1;
  } else if (key == kCursorLeft) {
    if (index > 1) --index;
  } else if (key == kHome) {
    index = 1;
  } else if (key == kBackspace) {
    --index;
    EraseAt(text, index);
  } else if (key == kDel) {
    EraseAt(text, index);
  } else if (key == kCursorRight) {
    if (index < length) ++index;
  }
  if (index == 0) index = 1;
}

void DrawTextField(TextConsole& console, int firstColumn, int row, int maxLength, const std::string& text, int index) {
  WriteAt(console, firstColumn, row, PadRight(text, static_cast<std::size_t>(std::max(maxLength, 0))));
  console.WriteLine();
  console.GotoXY(firstColumn + index - 1, row);
}

// Whether a character typed into the last column ends the input, or the
// field waits for Enter and a further character replaces the last one.
enum class FullField { kEnds, kWaitsForEnter };

KeyCode EditText(pc::Machine& machine, int firstColumn, int row, int maxLength, std::string& text,
                 std::initializer_list<KeyCode> alsoEnding, FullField full) {
  TextConsole& console = machine.console;
  console.SetTextAttr(kFieldColours);
  int index = 1;
  KeyCode key = 0;
  do {
    DrawTextField(console, firstColumn, row, maxLength, text, index);
    key = ReadKeyCode(machine.keyboard);
    if (full == FullField::kWaitsForEnter && IsTextCharacter(key) && index > maxLength) index = maxLength;
    ApplyTextKey(key, text, index);
  } while (key != kEnter && (full == FullField::kWaitsForEnter || index <= maxLength) && !IsOneOf(key, alsoEnding));
  console.SetTextAttr(kNormalColours);
  DrawTextField(console, firstColumn, row, maxLength, text, index);
  return key;
}

// ---- number and byte field ------------------------------------------------

void DrawNumberField(TextConsole& console, int firstColumn, int row, int width, std::uint32_t value) {
  WriteAt(console, firstColumn, row, RightAligned(value, width));
  console.WriteLine();
  console.GotoXY(firstColumn + width - 1, row);
}

// The value of a digit string; once it exceeds largest the digits after are
// not added, so the result only tells that it is too large.
std::uint32_t DigitsValue(std::string_view digits, std::uint32_t largest) {
  std::uint32_t value = 0;
  for (const char digit : digits) {
    value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    if (value > largest) break;
  }
  return value;
}

void ApplyNumberKey(KeyCode key, bool& started, std::string& digits) {
  if (IsDigitKey(key)) {
    if (!started) {
      started = true;
      digits.clear();
    }
    digits.push_back(static_cast<char>(key));
  } else if (key == kEscape) {
    digits = "0";
  } else if (key == kBackspace) {
    digits.pop_back();
    if (digits.empty()) digits = "0";
  }
}

// "E" on the field's first column until ESC is pressed; the keys in between
// are consumed.
void ShowOverflow(pc::Machine& machine, int firstColumn, int row) {
  WriteAt(machine.console, firstColumn, row, "E");
  machine.console.WriteLine();
  machine.console.GotoXY(firstColumn, row);
  while (ReadKeyCode(machine.keyboard) != kEscape) {
  }
}

template <typename Unsigned>
KeyCode EditUnsignedField(pc::Machine& machine, int column, int row, int width, std::string_view prompt,
                          Unsigned& value, std::initializer_list<KeyCode> alsoEnding) {
  constexpr std::uint32_t kLargest = std::numeric_limits<Unsigned>::max();
  TextConsole& console = machine.console;
  const int firstColumn = WritePrompt(console, column, row, prompt);
  console.SetTextAttr(kFieldColours);
  bool started = false;
  KeyCode key = 0;
  do {
    DrawNumberField(console, firstColumn, row, width, value);
    key = ReadKeyCode(machine.keyboard);
    std::string digits = std::to_string(value);
    ApplyNumberKey(key, started, digits);
    // The range is tested before the width: 578 in two columns is an error.
    if (DigitsValue(digits, kLargest) > kLargest) {
      ShowOverflow(machine, firstColumn, row);
      digits = "0";
    }
    if (static_cast<int>(digits.size()) > width) digits.pop_back();
    value = static_cast<Unsigned>(DigitsValue(digits, kLargest));
  } while (key != kEnter && !IsOneOf(key, alsoEnding));
  console.SetTextAttr(kNormalColours);
  DrawNumberField(console, firstColumn, row, width, value);
  return key;
}

// ---- price field ----------------------------------------------------------

// The working state of the price editor. The position q is 1..a+1 while
// integer digits are typed (the next digit's place), -1 once the decimal
// point is typed and -2, -3, ... after each decimal; the shown text is the
// field as last written, and Backspace takes its value back from it.
class PriceField {
 public:
  PriceField(TextConsole& console, int integerDigits, int decimals, double value)
      : console_(console),
        x_(console.WhereX()),
        y_(console.WhereY()),
        integerDigits_(integerDigits),
        decimals_(decimals),
        width_(integerDigits + decimals + 1),
        value_(value) {}

  double Value() const { return value_; }

  // Writes the value with the given number of decimals (none when negative)
  // right-aligned in the field.
  void Show(int decimals) {
    shown_ = FixedAligned(value_, std::max(decimals, 0), width_);
    WriteAt(console_, x_, y_, shown_);
  }

  // The tests run in this order, each on the state the ones before left.
  void ApplyKey(KeyCode key) {
    if (key == kBackspace) Backspace();
    if (key == kEscape) {
      decimalsTyped_ = 0;
      value_ = 0;
      position_ = 1;
      started_ = true;
      Show(0);
    }
    if (IsDigitKey(key) && position_ >= 1 && position_ <= integerDigits_) {
      Start();
      value_ = value_ * 10 + DigitOf(key);
      ++position_;
      Show(decimalsTyped_);
    }
    if (key == '.' || key == ',') {
      Start();
      savedPosition_ = position_;
      position_ = -1;
      Show(decimalsTyped_);
      ShowPoint();
    }
    if (IsDigitKey(key) && position_ >= -decimals_ && position_ <= -1) {
      value_ += DigitOf(key) / PowerOfTen(-position_);
      ++decimalsTyped_;
      --position_;
      Show(decimalsTyped_);
    }
  }

 private:
  // The first key that changes the amount replaces the old one.
  void Start() {
    if (started_) return;
    started_ = true;
    value_ = 0;
  }

  void Backspace() {
    if (position_ > 1) {
      DropLastShown();
      --position_;
      Show(decimalsTyped_);
    }
    if (position_ == -1) {  // the point, before any decimal: back to the integer part
      position_ = savedPosition_;
      decimalsTyped_ = 0;
      DropLastShown();
      Show(0);
    }
    if (position_ >= -decimals_ - 1 && position_ <= -2) {
      --decimalsTyped_;
      ++position_;
      if (decimalsTyped_ == 0) position_ = -1;
      DropLastShown();
      Show(decimalsTyped_);
      if (position_ == -1) ShowPoint();
    }
  }

  // The shown text shifted left by one with the decimal point behind it.
  void ShowPoint() {
    if (!shown_.empty()) shown_.erase(0, 1);
    shown_.push_back('.');
    WriteAt(console_, x_, y_, shown_);
  }

  // Deletes the last character of the shown text and takes the value of the
  // rest (0 when no digits remain).
  void DropLastShown() {
    if (!shown_.empty()) shown_.pop_back();
    const std::size_t first = std::min(shown_.find_first_not_of(' '), shown_.size());
    value_ = base::ParseDecimalText(std::string_view(shown_).substr(first)).value_or(0);
  }

  TextConsole& console_;
  const int x_;
  const int y_;
  const int integerDigits_;
  const int decimals_;
  const int width_;
  double value_;
  bool started_ = false;
  int position_ = 1;
  int decimalsTyped_ = 0;
  int savedPosition_ = 1;
  std::string shown_;
};

}  // namespace

KeyCode EditTextField(pc::Machine& machine, int column, int row, int maxLength, std::string_view prompt,
                      std::string& text, std::initializer_list<KeyCode> alsoEnding) {
  const int firstColumn = WritePrompt(machine.console, column, row, prompt);
  return EditText(machine, firstColumn, row, maxLength, text, alsoEnding, FullField::kEnds);
}

KeyCode EditCodeField(pc::Machine& machine, int column, int row, int width, std::string& text,
                      std::initializer_list<KeyCode> alsoEnding) {
  return EditText(machine, column, row, width, text, alsoEnding, FullField::kWaitsForEnter);
}

KeyCode EditNumberField(pc::Machine& machine, int column, int row, int width, std::string_view prompt,
                        std::uint16_t& value, std::initializer_list<KeyCode> alsoEnding) {
  return EditUnsignedField(machine, column, row, width, prompt, value, alsoEnding);
}

KeyCode EditByteField(pc::Machine& machine, int column, int row, int width, std::string_view prompt,
                      std::uint8_t& value, std::initializer_list<KeyCode> alsoEnding) {
  return EditUnsignedField(machine, column, row, width, prompt, value, alsoEnding);
}

void EditPriceField(pc::Machine& machine, int integerDigits, int decimals, double& value) {
  machine.console.SetTextAttr(kFieldColours);
  PriceField field(machine.console, integerDigits, decimals, value);
  field.Show(decimals);
  KeyCode key = 0;
  do {
    key = ReadKeyCode(machine.keyboard);
    field.ApplyKey(key);
  } while (key != kEnter);
  machine.console.SetTextAttr(kNormalColours);
  value = field.Value();
  field.Show(decimals);
}

}  // namespace console
