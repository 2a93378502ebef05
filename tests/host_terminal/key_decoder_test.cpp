/*
 * Checks the two stages between curses input and DOS keys. The first set of cases passes single
 * inputs through DecodeKey and compares the key code a program would see, or nothing for inputs
 * that are dropped. The second feeds the inputs that follow an Escape one at a time to an
 * EscapeSequence and compares the answer to each, then asks whether a sequence had begun at all.
 * Both sets build their inputs with the same two helpers, which mark a number as a curses key code
 * or as a character.
 */
#include "host_terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace host_terminal {
namespace {

// The KeyCode a screen sees for the decoded key, as ReadKeyCode forms it.
std::optional<int> KeyCodeOf(std::optional<pc::BiosKey> key) {
  // No key stays distinct from key code 0, so a dropped input can be expected as std::nullopt.
  if (!key) return std::nullopt;
  // A zero character marks an extended key, which is told apart by its scan code. Up has BIOS scan
  // code 72 and is expected as 372.
  return key->character == 0 ? console::kExtendedKeyBase + key->scanCode : key->character;
}

struct DecodeCase {
  std::string name;
  CursesInput input;
  std::optional<int> keyCode;
};

// The flag is needed because curses key codes and Unicode characters overlap as plain numbers:
// KEY_F(1) is also the code point of some letter.
CursesInput Code(int keyCode) { return {true, keyCode}; }
CursesInput Char(int character) { return {false, character}; }

class DecodeKeyTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeKeyTest, GivesTheDosKeyCode) { EXPECT_EQ(KeyCodeOf(DecodeKey(GetParam().input)), GetParam().keyCode); }

// Characters arrive as Unicode code points and leave as code page 437 bytes, so U+00FC becomes
// 129. Character 0 must be dropped because a zero character would read as an extended key. The
// glyphs that code page 437 draws for bytes 1 and 7F are dropped too, since those bytes as input
// mean Ctrl+A and delete.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeKeyTest,
    ::testing::Values(
        DecodeCase{"F1", Code(KEY_F(1)), console::kF1}, DecodeCase{"F5", Code(KEY_F(5)), console::kF5},
        DecodeCase{"F10", Code(KEY_F(10)), console::kF10}, DecodeCase{"F11HasNoDosKey", Code(KEY_F(11)), std::nullopt},
        DecodeCase{"Home", Code(KEY_HOME), console::kHome}, DecodeCase{"Up", Code(KEY_UP), 372},
        DecodeCase{"PageUp", Code(KEY_PPAGE), 373}, DecodeCase{"Left", Code(KEY_LEFT), console::kCursorLeft},
        DecodeCase{"Right", Code(KEY_RIGHT), console::kCursorRight}, DecodeCase{"End", Code(KEY_END), 379},
        DecodeCase{"Down", Code(KEY_DOWN), 380}, DecodeCase{"PageDown", Code(KEY_NPAGE), 381},
        DecodeCase{"Insert", Code(KEY_IC), 382}, DecodeCase{"Del", Code(KEY_DC), console::kDel},
        DecodeCase{"BackspaceKey", Code(KEY_BACKSPACE), console::kBackspace},
        DecodeCase{"EnterKey", Code(KEY_ENTER), console::kEnter},
        DecodeCase{"ResizeNeverReachesTheProgram", Code(KEY_RESIZE), std::nullopt},
        DecodeCase{"MouseHasNoDosKey", Code(KEY_MOUSE), std::nullopt},
        DecodeCase{"DeleteCharacter", Char(127), console::kBackspace},
        DecodeCase{"ControlH", Char(8), console::kBackspace}, DecodeCase{"CarriageReturn", Char(13), console::kEnter},
        DecodeCase{"LineFeed", Char(10), console::kEnter}, DecodeCase{"Escape", Char(27), console::kEscape},
        DecodeCase{"ControlA", Char(1), 1}, DecodeCase{"Tab", Char(9), 9},
        DecodeCase{"NulWouldLeadAnExtendedKey", Char(0), std::nullopt}, DecodeCase{"LowerA", Char('a'), 97},
        DecodeCase{"UpperJ", Char('J'), 74}, DecodeCase{"Tilde", Char('~'), 126},
        DecodeCase{"UUmlaut", Char(U'\u00fc'), 129}, DecodeCase{"CapitalAUmlaut", Char(U'\u00c4'), 142},
        DecodeCase{"SharpS", Char(U'\u00df'), 225}, DecodeCase{"BoxVertical", Char(U'\u2502'), 179},
        DecodeCase{"NoBreakSpace", Char(U'\u00a0'), 255},
        DecodeCase{"EuroIsNotInCodePage437", Char(U'\u20ac'), std::nullopt},
        DecodeCase{"GlyphOfByte1IsNotTyped", Char(U'\u263a'), std::nullopt},
        DecodeCase{"HouseGlyphOf7FIsNotTyped", Char(U'\u2302'), std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

using Step = EscapeSequence::Step;

// The Escape itself is not part of afterEscape; feeding starts with the input behind it. The steps
// vector needs as many entries as there are inputs, or the comparison fails on length alone.
struct SequenceCase {
  std::string name;
  std::vector<CursesInput> afterEscape;
  std::vector<Step> steps;  // one per input fed
  bool begun;
};

std::vector<CursesInput> Chars(std::string_view bytes) {
  std::vector<CursesInput> inputs;
  // The cast keeps a byte of 0x80 or more from turning negative where char is signed.
  for (const char byte : bytes) inputs.push_back(Char(static_cast<unsigned char>(byte)));
  return inputs;
}

// Spells out the usual course of a sequence: "[1;5D" is five inputs, so four answers of kMore and
// then kComplete for the D, written MoreThen(4, Step::kComplete).
std::vector<Step> MoreThen(std::size_t more, Step last) {
  std::vector<Step> steps(more, Step::kMore);
  steps.push_back(last);
  return steps;
}

class EscapeSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EscapeSequenceTest, TakesTheInputsUpToItsFinalByte) {
  // A sequence object carries state from one Feed to the next, so each case starts with a fresh
  // one.
  EscapeSequence sequence;
  std::vector<Step> steps;
  for (const CursesInput input : GetParam().afterEscape) steps.push_back(sequence.Feed(input));
  EXPECT_EQ(steps, GetParam().steps);
  EXPECT_EQ(sequence.Begun(), GetParam().begun);
}

// kOutside alone does not tell whether anything was swallowed; Begun does. After "x" it is false,
// because the first input was neither [ nor O and the Escape stands as a key of its own. After
// "[1\r" it is true: two inputs belonged to a sequence that the carriage return broke off, and
// that return is not part of it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EscapeSequenceTest,
    ::testing::Values(
        SequenceCase{"ControlLeft", Chars("[1;5D"), MoreThen(4, Step::kComplete), true},
        SequenceCase{"ControlDel", Chars("[3;5~"), MoreThen(4, Step::kComplete), true},
        SequenceCase{"ShiftF1", Chars("[1;2P"), MoreThen(4, Step::kComplete), true},
        SequenceCase{"ShiftF1WithParametersAfterSs3", Chars("O2P"), MoreThen(2, Step::kComplete), true},
        SequenceCase{"KeypadKeyOfSs3", Chars("Oj"), MoreThen(1, Step::kComplete), true},
        SequenceCase{"CursorKeyOfCsi", Chars("[D"), MoreThen(1, Step::kComplete), true},
        SequenceCase{"IntermediateByte", Chars("[ q"), MoreThen(2, Step::kComplete), true},
        SequenceCase{"AltLetterIsEscapeThenTheLetter", Chars("x"), {Step::kOutside}, false},
        SequenceCase{"EscapeTwiceIsTwoEscapeKeys", Chars("\x1b"), {Step::kOutside}, false},
        SequenceCase{"KeyCodeAfterTheEscape", {Code(KEY_F(1))}, {Step::kOutside}, false},
        SequenceCase{"ControlCharacterBreaksASequence", Chars("[1\r"), MoreThen(2, Step::kOutside), true},
        SequenceCase{"DeleteBreaksASequence", Chars("O\x7f"), MoreThen(1, Step::kOutside), true},
        SequenceCase{"KeyCodeBreaksASequence", {Char('['), Code(KEY_RESIZE)}, MoreThen(1, Step::kOutside), true},
        SequenceCase{"UmlautBreaksASequence", {Char('['), Char(U'\u00fc')}, MoreThen(1, Step::kOutside), true}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace host_terminal
