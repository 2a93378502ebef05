/*
 * Checks the way from curses input to the key code a DOS program expects. Each case feeds
 * DecodeKey either a curses key code or a typed character, and KeyCodeOf folds the resulting
 * BiosKey into one number for the comparison. An empty optional means that the input yields no key
 * at all, as for F11, a resize or a character without a code page 437 byte.
 */
#include "platform/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"

namespace platform::terminal {
namespace {

// The KeyCode a screen sees for the decoded key, as ReadKeyCode forms it.
std::optional<int> KeyCodeOf(std::optional<BiosKey> key) {
  if (!key) return std::nullopt;
  // Character 0 marks an extended key, told apart by its scan code: Up has scan code 72 and must
  // come out as 372.
  return key->character == 0 ? console::kExtendedKeyBase + key->scanCode : key->character;
}

struct DecodeCase {
  std::string name;
  CursesInput input;
  std::optional<int> keyCode;
};

// The flag is needed because the two number ranges overlap: in ncurses KEY_UP is 259, which is
// also the character U+0103.
CursesInput Code(int keyCode) { return {true, keyCode}; }
CursesInput Char(int character) { return {false, character}; }

class DecodeKeyTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeKeyTest, GivesTheDosKeyCode) { EXPECT_EQ(KeyCodeOf(DecodeKey(GetParam().input)), GetParam().keyCode); }

// Several inputs may share one DOS key: 8, 127 and KEY_BACKSPACE are all Backspace, and 10, 13 and
// KEY_ENTER are all Enter. Characters beyond ASCII arrive as Unicode and leave as code page bytes,
// so U+00FC becomes 129.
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

}  // namespace
}  // namespace platform::terminal
