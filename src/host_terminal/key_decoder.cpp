/*
 * Translates curses input into PC keystrokes: key codes go through the function key range and a
 * table, characters through code page 437. An extended key carries character 0 and a scan code, an
 * ordinary key its character and scan code 0. For sequences that curses left undecoded,
 * EscapeSequence judges one input at a time and remembers only whether an introducer came, so each
 * ESC needs a fresh object.
 */
#include "host_terminal/key_decoder.h"

#include <curses.h>

#include <cstdint>

#include "base/cp437.h"

namespace host_terminal {

namespace {

struct ExtendedKey {
  int keyCode;
  std::uint8_t scanCode;
};

// Function keys F1..F10 have the scan codes 59..68.
constexpr int kFirstFunctionKeyScan = 59;
constexpr int kFunctionKeys = 10;

constexpr std::array<ExtendedKey, 10> kCursorKeys = {{
    {KEY_HOME, 71},
    {KEY_UP, 72},
    {KEY_PPAGE, 73},
    {KEY_LEFT, 75},
    {KEY_RIGHT, 77},
    {KEY_END, 79},
    {KEY_DOWN, 80},
    {KEY_NPAGE, 81},
    {KEY_IC, 82},
    {KEY_DC, 83},
}};
static_assert(kCursorKeys.size() == 10);

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr int kLineFeed = 10;
constexpr int kDelete = 127;

std::optional<pc::BiosKey> DecodeKeyCode(int keyCode) {
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(kFunctionKeys)) {
    // KEY_F codes are consecutive, so the distance from F1 is added: F3 gives 59 + 2 = 61.
    return pc::BiosKey{0, static_cast<std::uint8_t>(kFirstFunctionKeyScan + keyCode - KEY_F(1))};
  }
  if (keyCode == KEY_BACKSPACE) return pc::BiosKey{kBackspace, 0};
  if (keyCode == KEY_ENTER) return pc::BiosKey{kEnter, 0};
  for (const ExtendedKey& key : kCursorKeys) {
    if (key.keyCode == keyCode) return pc::BiosKey{0, key.scanCode};
  }
  return std::nullopt;
}

std::optional<pc::BiosKey> DecodeCharacter(int character) {
  if (character == kLineFeed || character == kEnter) return pc::BiosKey{kEnter, 0};
  // Many terminals send 127 for the Backspace key; Del itself arrives as KEY_DC and gets scan code
  // 83.
  if (character == kDelete) return pc::BiosKey{kBackspace, 0};
  // NUL would read as the lead byte of an extended key.
  if (character <= 0) return std::nullopt;
  // Control characters keep their code: Ctrl+C stays 3, ESC stays 27.
  if (character < 0x20) return pc::BiosKey{static_cast<std::uint8_t>(character), 0};
  const int byte = base::Cp437FromUnicode(static_cast<char32_t>(character), false);
  if (byte < 0) return std::nullopt;
  return pc::BiosKey{static_cast<std::uint8_t>(byte), 0};
}

}  // namespace

std::optional<pc::BiosKey> DecodeKey(CursesInput input) {
  return input.isKeyCode ? DecodeKeyCode(input.value) : DecodeCharacter(input.value);
}

EscapeSequence::Step EscapeSequence::Feed(CursesInput input) {
  constexpr int kFirstParameterByte = 0x20;
  constexpr int kFirstFinalByte = 0x40;
  constexpr int kLastFinalByte = 0x7E;
  const int byte = input.value;
  // Tested before anything else, so a key code or a new ESC in the middle of a sequence is handed
  // back as outside it.
  if (input.isKeyCode || byte < kFirstParameterByte || byte > kLastFinalByte) return Step::kOutside;
  // The introducers [ and O lie in the final byte range themselves, so the first input has to be
  // judged apart.
  if (!begun_) {
    begun_ = byte == '[' || byte == 'O';
    return begun_ ? Step::kMore : Step::kOutside;
  }
  // In ESC [1;5D the bytes 1, ; and 5 are below 0x40 and go on; D, 0x44, completes the sequence.
  return byte >= kFirstFinalByte ? Step::kComplete : Step::kMore;
}

bool IsEndKey(CursesInput input) {
  const std::optional<pc::BiosKey> key = DecodeKey(input);
  // 59 + 10 - 1 = 68, the scan code of F10.
  return key && key->character == 0 && key->scanCode == kFirstFunctionKeyScan + kFunctionKeys - 1;
}

std::span<const KeySequence> AlternativeKeySequences() {
  // Static, because the returned span only refers to the array and must outlive the call.
  static constexpr std::array<KeySequence, 32> kSequences = {{
      {"\x1b[1~", KEY_HOME},
      {"\x1b[7~", KEY_HOME},
      {"\x1bOH", KEY_HOME},
      {"\x1b[H", KEY_HOME},
      {"\x1b[4~", KEY_END},
      {"\x1b[8~", KEY_END},
      {"\x1bOF", KEY_END},
      {"\x1b[F", KEY_END},
      {"\x1b[11~", KEY_F(1)},
      {"\x1b[12~", KEY_F(2)},
      {"\x1b[13~", KEY_F(3)},
      {"\x1b[14~", KEY_F(4)},
      {"\x1bOP", KEY_F(1)},
      {"\x1bOQ", KEY_F(2)},
      {"\x1bOR", KEY_F(3)},
      {"\x1bOS", KEY_F(4)},
      // F5..F10 as VT220-style terminals send them, also under TERM=vt100.
      {"\x1b[15~", KEY_F(5)},
      {"\x1b[17~", KEY_F(6)},
      {"\x1b[18~", KEY_F(7)},
      {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)},
      {"\x1b[21~", KEY_F(10)},
      {"\x1b[3~", KEY_DC},
      // Cursor keys of a terminal that stays in normal cursor key mode.
      {"\x1b[A", KEY_UP},
      {"\x1b[B", KEY_DOWN},
      {"\x1b[C", KEY_RIGHT},
      {"\x1b[D", KEY_LEFT},
      // The Linux console.
      {"\x1b[[A", KEY_F(1)},
      {"\x1b[[B", KEY_F(2)},
      {"\x1b[[C", KEY_F(3)},
      {"\x1b[[D", KEY_F(4)},
      {"\x1b[[E", KEY_F(5)},
  }};
  static_assert(kSequences.size() == 32);
  return kSequences;
}

}  // namespace host_terminal
