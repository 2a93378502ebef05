// The field editors driven by scripted keys: what the field shows, the value
// the caller gets back, where the cursor stands, and the field colours.
#include "console/field_editors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/console_test_support.h"
#include "console/keys.h"
#include "support/screen_text.h"
#include "support/scripted_machine.h"

namespace {

using testing_support::Pad;
using testing_support::Utf8Length;

using console::kBackspace;
using console::kCursorLeft;
using console::kCursorRight;
using console::kDel;
using console::kEnter;
using console::kEscape;
using console::KeyCode;
using console::kF1;
using console::kFieldColours;
using console::kHome;
using console::kNormalColours;
using console_tests::PrintTo;
using console_tests::RunsOutOfKeys;
using console_tests::Script;
using base::operator""_cp;
using testing_support::ScriptedMachine;

// Codes above 255 cannot coincide with a CP437 character, which is a single byte, so these keys
// can be told apart from typed text.
constexpr KeyCode kCursorUp = 372;
constexpr KeyCode kEnd = 379;
constexpr KeyCode kIns = 382;
constexpr KeyCode kTab = 9;

// Every cell of the field (row, columns first.. first+width-1) has attribute.
void ExpectFieldAttr(const ScriptedMachine& pc, int first, int row, int width, std::uint8_t attribute) {
  // The loop runs up to but not including first + width, and a failure names the column it
  // happened in.
  for (int column = first; column < first + width; ++column) {
    EXPECT_EQ(pc.Attr(column, row), attribute) << "column " << column;
  }
}

// ---- text field -----------------------------------------------------------

// The prompt "Größe: " is 7 CP437 characters: at column 10 the field begins
// in column 17.
constexpr int kTextColumn = 10;
constexpr int kTextRow = 5;
constexpr int kTextField = 17;
// The conversion matters for the column arithmetic: in UTF-8 the prompt has 9 bytes because ö and
// ß take two each, in CP437 it has 7.
constexpr std::string_view kTextPrompt = "Größe: "_cp;

struct TextCase {
  const char* name;
  const char* initial;  // UTF-8
  int maxLength;
  std::vector<KeyCode> keys;
  // The length of this text also decides how many cells are compared, so it may be longer than
  // maxLength when the initial text is.
  const char* shown;  // the field's cells at the end
  const char* result;
  int cursorIndex;  // the cursor stands on column kTextField + cursorIndex - 1
  // Keys that stay in the script show that the editor returned before reading them.
  std::size_t keysLeft;
};

// The cursor may stand one past the last character but Cursor right alone does not take it there:
// with "AB" three presses stop on B, so 'q' overwrites it and 'r' is appended, giving "Aqr". Input
// ends by itself once the cursor passes maxLength. With "ABC" and 3 columns 'y' lands in column 3,
// the cursor goes to 4 and 'z' is left over. In "ABCDEF" with the same maximum, the third Cursor
// right already ends it, because there the text goes on behind column 3.
const std::vector<TextCase> kTextCases = {
    {"TypingOverwrites", "ABC", 3, {'x', kEnter}, "xBC", "xBC", 2, 0},
    {"TypingIntoTheLastColumnEndsWithoutEnter",
     "ABC",
     3,
     {'x', kCursorRight, kCursorRight, kCursorRight, 'y', 'z'},
     "xBy",
     "xBy",
     4,
     1},
    {"EscEmptiesTheText", "ABC", 3, {kEscape, kEnter}, "   ", "", 1, 0},
    {"EscKeepsTheEditorOpen", "ABC", 5, {kEscape, 'q', kEnter}, "q    ", "q", 2, 0},
    {"BackspaceOnTheFirstPositionChangesNothing", "ABC", 3, {kBackspace, kEnter}, "ABC", "ABC", 1, 0},
    {"BackspaceDeletesTheCharacterBeforeTheCursor",
     "ABC",
     3,
     {kCursorRight, kCursorRight, kBackspace, kEnter},
     "AC ",
     "AC",
     2,
     0},
    {"DelDeletesTheCharacterUnderTheCursor", "ABC", 3, {kCursorRight, kDel, kEnter}, "AC ", "AC", 2, 0},
    {"DelAfterTheEndDeletesNothing", "", 5, {'a', 'b', kDel, kEnter}, "ab   ", "ab", 3, 0},
    {"CursorLeftStopsOnTheFirstPosition", "ABC", 3, {kCursorLeft, 'q', kEnter}, "qBC", "qBC", 2, 0},
    {"CursorLeftMovesBack", "ABC", 3, {kCursorRight, kCursorRight, kCursorLeft, 'q', kEnter}, "AqC", "AqC", 3, 0},
    {"HomeGoesToTheFirstPosition", "ABC", 5, {kCursorRight, kCursorRight, kHome, 'q', kEnter}, "qBC  ", "qBC", 2, 0},
    {"CursorRightStopsOnTheLastCharacterSoTypingAppendsOnlyFromTheEnd",
     "AB",
     5,
     {kCursorRight, kCursorRight, kCursorRight, 'q', 'r', kEnter},
     "Aqr  ",
     "Aqr",
     4,
     0},
    {"OtherKeysAreIgnored", "AB", 5, {kF1, kCursorUp, kEnd, kIns, kTab, 31, 255, kEnter}, "AB   ", "AB", 1, 0},
    {"Cp437CharactersAreTyped", "AB", 5, {129, 0xE1, kEnter}, "üß   ", "üß", 3, 0},
    {"ALongerTextIsShownAndEditedWhole", "ABCDEF", 3, {kCursorRight, 'x', kEnter}, "AxCDEF", "AxCDEF", 3, 0},
    {"ALongerTextEndsWhenTheCursorPassesTheMaximum",
     "ABCDEF",
     3,
     {kCursorRight, kCursorRight, kCursorRight, 'x'},
     "ABCDEF",
     "ABCDEF",
     4,
     1},
};

class TextFieldTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextFieldTest, EndsWithTheTextShownInNormalColours) {
  const TextCase& c = GetParam();
  ScriptedMachine pc;
  Script(pc, c.keys);
  // The editor works on CP437 text, one byte per character, while the case table is in UTF-8. The
  // text is converted on the way in and back again for the comparison.
  std::string text = base::Utf8ToCp437(c.initial);
  console::EditTextField(pc.machine, kTextColumn, kTextRow, c.maxLength, kTextPrompt, text);
  EXPECT_EQ(base::Cp437ToUtf8(text), c.result);
  // The width has to count characters and not bytes: "üß   " fills 5 cells but has 7 bytes.
  const int width = Utf8Length(c.shown);
  EXPECT_EQ(pc.Text(kTextField, kTextRow, width), c.shown);
  EXPECT_EQ(pc.Text(kTextColumn, kTextRow, 7), "Größe: ");
  // The index counts from 1, so index 2 is column 17 + 2 - 1 = 18.
  EXPECT_EQ(pc.machine.console.WhereX(), kTextField + c.cursorIndex - 1);
  EXPECT_EQ(pc.machine.console.WhereY(), kTextRow);
  EXPECT_EQ(pc.KeysLeft(), c.keysLeft);
  ExpectFieldAttr(pc, kTextField, kTextRow, width, kNormalColours);
}

// The names become part of the test names, so each must be unique in its table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TextFieldTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The script ends while the field is open, so this sees the colours and the text before Enter. The
// caller's string already holds "xBC" at that point; a caller that needs the old text has to keep
// a copy.
TEST(TextField, WhileEditingTheFieldIsBlackOnLightGreyAndTheTextChangesInPlace) {
  ScriptedMachine pc;
  // This attribute differs from both the field colours and the normal colours, so the check on the
  // prompt cells at the end cannot pass by accident.
  pc.machine.console.SetTextAttr(0x1E);  // the prompt keeps the colours in force
  pc.Keys({'x'});
  std::string text = "ABC";
  EXPECT_TRUE(RunsOutOfKeys([&] { console::EditTextField(pc.machine, kTextColumn, kTextRow, 3, kTextPrompt, text); }));
  EXPECT_EQ(text, "xBC");
  EXPECT_EQ(pc.Text(kTextField, kTextRow, 3), "xBC");
  EXPECT_EQ(pc.machine.console.WhereX(), kTextField + 1);  // on the B
  EXPECT_EQ(pc.machine.console.WhereY(), kTextRow);
  ExpectFieldAttr(pc, kTextField, kTextRow, 3, kFieldColours);
  ExpectFieldAttr(pc, kTextColumn, kTextRow, 7, 0x1E);
}

TEST(TextField, AnEmptyPromptPutsTheFieldOnTheGivenColumn) {
  ScriptedMachine pc;
  pc.Keys({kEnter});
  std::string text = "ab";
  console::EditTextField(pc.machine, 30, 8, 4, "", text);
  // Reading starts one column before the field and ends one after its four columns, which shows
  // that the text begins exactly in column 30.
  EXPECT_EQ(pc.Text(29, 8, 6), " ab   ");
  EXPECT_EQ(pc.machine.console.WhereX(), 30);
}

TEST(TextField, LineBreaksAreTeletypeLineBreaksThatEraseNothing) {
  ScriptedMachine pc;
  auto& console = pc.machine.console;
  // Row 6 lies directly below the field, where the cursor lands after a line break. The text there
  // must still be complete afterwards.
  console.GotoXY(1, 6);
  console.Write("unter dem Feld");
  pc.Keys({kEnter});
  std::string text = "ab";
  console::EditTextField(pc.machine, kTextColumn, kTextRow, 4, kTextPrompt, text);
  EXPECT_EQ(pc.Text(1, 6, 14), "unter dem Feld");

  // On row 25 each line break scrolls: the prompt, the first drawing and the
  // last drawing of the field each move the screen up one row.
  ScriptedMachine bottom;
  bottom.Keys({kEnter});
  console::EditTextField(bottom.machine, 1, 25, 4, "P:", text);
  // The prompt is scrolled three times, from row 25 to 22, the first drawing twice to row 23 and
  // the last drawing once to row 24. "P:" takes columns 1 and 2, so the field starts in column 3.
  EXPECT_EQ(bottom.Text(1, 22, 6), "P:    ");
  EXPECT_EQ(bottom.Text(1, 23, 6), "  ab  ");
  EXPECT_EQ(bottom.Text(1, 24, 6), "  ab  ");
  EXPECT_EQ(bottom.Row(25), std::string(80, ' '));
}

// ---- number and byte field ------------------------------------------------

// The prompt "Nr.: " at column 20 puts the field at column 25.
constexpr int kNumberColumn = 20;
constexpr int kNumberRow = 7;
constexpr int kNumberField = 25;

// The choice of editor also sets the largest value: 255 for a byte and 65535 for a number.
enum class Field { kByte, kNumber };

struct NumberCase {
  const char* name;
  Field field;
  int width;
  // Byte cases must start at 255 or less, because the value is cast down to a byte before editing.
  std::uint16_t initial;
  std::vector<KeyCode> keys;
  const char* shown;  // the field's cells (width columns)
  std::uint16_t value;
};

// The first digit replaces the old value and each further one gives value * 10 + digit. From 99
// with two columns, '0', '1', '2' give 0, 1 and 12; '3' would make 123, which fits a byte but not
// the width, so it is dropped. A value above the type's limit is an error instead, even when it is
// also too wide: 578 in two columns. After an error Enter and 'x' have no effect until Esc sets
// the value to 0 and digits are accepted again.
const std::vector<NumberCase> kNumberCases = {
    {"TheFirstDigitReplacesTheOldValue", Field::kByte, 2, 12, {'5', kEnter}, " 5", 5},
    {"DigitsAppend", Field::kByte, 2, 12, {'5', '7', kEnter}, "57", 57},
    {"BackspaceDropsTheLastDigit", Field::kByte, 2, 12, {'5', '7', kBackspace, kEnter}, " 5", 5},
    {"BackspaceOnTheLastDigitGivesZero", Field::kByte, 2, 12, {'5', '7', kBackspace, kBackspace, kEnter}, " 0", 0},
    {"ADigitBeyondTheWidthIsDropped", Field::kByte, 2, 12, {'1', '2', '3', kEnter}, "12", 12},
    {"LeadingZerosVanish", Field::kByte, 2, 99, {'0', '1', '2', '3', kEnter}, "12", 12},
    {"EscThenDigitsStartFromZero", Field::kByte, 3, 200, {'5', kEscape, '7', kEnter}, "  7", 7},
    {"TheLargestByte", Field::kByte, 3, 0, {'2', '5', '5', kEnter}, "255", 255},
    {"AfterTheErrorEscGivesZeroAndTheInputGoesOn",
     Field::kByte,
     3,
     7,
     {'3', '0', '0', kEnter, 'x', kEscape, '4', '2', kEnter},
     " 42",
     42},
    {"AnErrorEndsWithZeroWhenEnterFollowsEsc", Field::kByte, 2, 12, {'5', '7', '8', kEscape, kEnter}, " 0", 0},
    {"OtherKeysAreIgnored", Field::kByte, 3, 12, {'a', '.', kF1, kCursorLeft, kEnter}, " 12", 12},
    {"EnterKeepsTheValue", Field::kNumber, 3, 123, {kEnter}, "123", 123},
    {"EscThenEnterGivesZero", Field::kNumber, 3, 123, {kEscape, kEnter}, "  0", 0},
    {"TheLargestNumber", Field::kNumber, 5, 1, {'6', '5', '5', '3', '5', kEnter}, "65535", 65535},
    {"ANumberAboveTheLargestIsAnError",
     Field::kNumber,
     5,
     1,
     {'6', '5', '5', '3', '6', kEscape, '9', kEnter},
     "    9",
     9},
};

// The caller's variables of both editors; the one of the case's field is
// edited, so that it can be read also after the script ran out.
struct Variables {
  // Both variables get the initial value, so either editor can be run on the same object.
  explicit Variables(std::uint16_t initial) : number(initial), byte(static_cast<std::uint8_t>(initial)) {}
  std::uint16_t number;
  std::uint8_t byte;
};

// Position and prompt are the same for both editors, so the expected columns in the tests hold for
// either one.
void RunNumberEditor(ScriptedMachine& pc, Field field, int width, Variables& variables) {
  if (field == Field::kNumber) {
    console::EditNumberField(pc.machine, kNumberColumn, kNumberRow, width, "Nr.: ", variables.number);
  } else {
    console::EditByteField(pc.machine, kNumberColumn, kNumberRow, width, "Nr.: ", variables.byte);
  }
}

// A byte is widened to 16 bits here, which lets one expected value serve both editors.
std::uint16_t ValueOf(Field field, const Variables& variables) {
  return field == Field::kNumber ? variables.number : variables.byte;
}

class NumberFieldTest : public testing::TestWithParam<NumberCase> {};

// Every script ends with the Enter that closes the field, so no key may be left over. The cases
// with an overflow are included, and they must not beep either.
TEST_P(NumberFieldTest, EndsWithTheValueShownRightAligned) {
  const NumberCase& c = GetParam();
  ScriptedMachine pc;
  Script(pc, c.keys);
  Variables variables(c.initial);
  RunNumberEditor(pc, c.field, c.width, variables);
  EXPECT_EQ(ValueOf(c.field, variables), c.value);
  EXPECT_EQ(pc.Text(kNumberField, kNumberRow, c.width), c.shown);
  EXPECT_EQ(pc.Text(kNumberColumn, kNumberRow, 5), "Nr.: ");
  // The cursor rests on the last digit and not behind it: with three columns that is 25 + 3 - 1 =
  // 27.
  EXPECT_EQ(pc.machine.console.WhereX(), kNumberField + c.width - 1);
  EXPECT_EQ(pc.machine.console.WhereY(), kNumberRow);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.BeepCount(), 0);
  ExpectFieldAttr(pc, kNumberField, kNumberRow, c.width, kNormalColours);
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberFieldTest, testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The state while the editor waits for the next key: what the field shows,
// where the cursor is and what the caller's variable already holds.
struct NumberStateCase {
  // These rows contain no closing Enter, or one that an error makes ineffective, so the editor is
  // still open when the script ends.
  const char* name;
  Field field;
  int width;
  std::uint16_t initial;
  std::vector<KeyCode> keys;
  const char* shown;
  // This is a screen column, unlike the one-based index in the text cases.
  int cursorColumn;
  std::uint16_t value;
};

// An overflowing digit is not taken into the variable: 7000 followed by '0' would be 70000, so
// 7000 stays and the field shows "E7000". The "E" is written over the first column. In a field of
// three columns " 30" becomes "E30" and nothing is lost, but in two columns "57" becomes "E7" and
// hides a digit that the variable still has.
const std::vector<NumberStateCase> kNumberStateCases = {
    {"OldValueFirst", Field::kByte, 2, 12, {}, "12", kNumberField + 1, 12},
    {"TheVariableFollowsEveryKey", Field::kByte, 2, 12, {'5'}, " 5", kNumberField + 1, 5},
    {"ALeadingZeroShowsAsZero", Field::kByte, 2, 12, {'0'}, " 0", kNumberField + 1, 0},
    {"ZeroThenOneShowsOne", Field::kByte, 2, 12, {'0', '1'}, " 1", kNumberField + 1, 1},
    // 578 exceeds 255 before the width is tested: "E" on the first column,
    // the cursor there, the variable as before the key.
    {"OverflowShowsEAtOnce", Field::kByte, 2, 12, {'5', '7', '8'}, "E7", kNumberField, 57},
    {"OverflowWaitsForEsc", Field::kByte, 3, 12, {'3', '0', '0', kEnter, '1'}, "E30", kNumberField, 30},
    {"AfterEscTheFieldShowsZero", Field::kByte, 3, 12, {'3', '0', '0', kEscape}, "  0", kNumberField + 2, 0},
    {"NumberOverflow", Field::kNumber, 5, 1, {'7', '0', '0', '0', '0'}, "E7000", kNumberField, 7000},
};

class NumberFieldStateTest : public testing::TestWithParam<NumberStateCase> {};

// The editor is stopped by the exception from the empty script, yet the variable is already up to
// date. Number and byte fields store after each accepted key, while the price field stores on
// Enter.
TEST_P(NumberFieldStateTest, WhileEditing) {
  const NumberStateCase& c = GetParam();
  ScriptedMachine pc;
  Script(pc, c.keys);
  Variables variables(c.initial);
  EXPECT_TRUE(RunsOutOfKeys([&] { RunNumberEditor(pc, c.field, c.width, variables); }));
  EXPECT_EQ(pc.Text(kNumberField, kNumberRow, c.width), c.shown);
  EXPECT_EQ(pc.machine.console.WhereX(), c.cursorColumn);
  EXPECT_EQ(pc.machine.console.WhereY(), kNumberRow);
  EXPECT_EQ(ValueOf(c.field, variables), c.value);
  ExpectFieldAttr(pc, kNumberField, kNumberRow, c.width, kFieldColours);
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberFieldStateTest, testing::ValuesIn(kNumberStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- price field ----------------------------------------------------------

// Three integer digits and two decimals: six columns from the cursor.
constexpr int kPriceColumn = 30;
constexpr int kPriceRow = 9;
// The width is made up of 3 integer digits, the point and 2 decimals.
constexpr int kPriceWidth = 6;

// Each row is used by two tests: one stops after the keys and looks at the open field, the other
// adds Enter and looks at the stored amount.
struct PriceCase {
  const char* name;
  double initial;
  std::vector<KeyCode> keys;  // without the final Enter
  const char* shownWhileEditing;
  const char* shownAfterEnter;
  double value;
};

// Integer digits and decimals are counted separately, and a digit that no longer fits is dropped.
// Zeros count too: after '0', '0', '0' the three places are used up, so '5' is ignored and the
// amount is 0. Backspace goes back one step at a time: from "12.5" to "12.", which still takes
// decimals, and then to "12", which takes integer digits again. Before the first digit it leaves
// the old value alone. A full field such as "999.99" still waits for Enter.
const std::vector<PriceCase> kPriceCases = {
    {"TheOldValueWithTwoDecimals", 3.5, {}, "  3.50", "  3.50", 3.5},
    {"TheFirstDigitStartsANewAmount", 3.5, {'1'}, "     1", "  1.00", 1},
    {"IntegerDigits", 3.5, {'1', '2'}, "    12", " 12.00", 12},
    {"TheCommaShowsAPoint", 3.5, {'1', '2', ','}, "   12.", " 12.00", 12},
    {"TheFullStopShowsAPoint", 3.5, {'1', '2', '.'}, "   12.", " 12.00", 12},
    {"OneDecimalShowsOneDecimal", 3.5, {'1', '2', ',', '5'}, "  12.5", " 12.50", 12.5},
    {"TwoDecimals", 3.5, {'1', '2', ',', '5', '7'}, " 12.57", " 12.57", 12.57},
    {"AFourthIntegerDigitIsIgnored", 3.5, {'1', '2', '3', '4'}, "   123", "123.00", 123},
    {"AThirdDecimalIsIgnored", 3.5, {'1', ',', '2', '3', '4'}, "  1.23", "  1.23", 1.23},
    {"LeadingZerosCountAsDigits", 3.5, {'0', '0', '0', '5'}, "     0", "  0.00", 0},
    {"APointFirstStartsAtZero", 3.5, {',', '5'}, "   0.5", "  0.50", 0.5},
    {"BackspaceInTheIntegerPart", 3.5, {'1', '2', kBackspace}, "     1", "  1.00", 1},
    {"BackspaceOnTheOnlyDigitGivesZero", 3.5, {'1', kBackspace}, "     0", "  0.00", 0},
    {"BackspaceBeforeAnyKeyChangesNothing", 3.5, {kBackspace}, "  3.50", "  3.50", 3.5},
    {"BackspaceAfterTheCommaReturnsToTheIntegerPart", 3.5, {'1', '2', ',', kBackspace}, "    12", " 12.00", 12},
    {"TheIntegerPartTakesDigitsAgain", 3.5, {'1', '2', ',', kBackspace, '3'}, "   123", "123.00", 123},
    {"BackspaceOnTheOnlyDecimalKeepsThePoint", 3.5, {'1', '2', ',', '5', kBackspace}, "   12.", " 12.00", 12},
    {"BackspaceOnTheSecondDecimal", 3.5, {'1', '2', ',', '5', '7', kBackspace}, "  12.5", " 12.50", 12.5},
    {"BackspaceTwiceFromADecimalReachesTheIntegerPart",
     3.5,
     {'1', '2', ',', '5', kBackspace, kBackspace},
     "    12",
     " 12.00",
     12},
    {"DecimalsAgainAfterBackspace", 3.5, {'1', '2', ',', '5', kBackspace, '9'}, "  12.9", " 12.90", 12.9},
    {"EscShowsZero", 3.5, {'1', '2', ',', '5', kEscape}, "     0", "  0.00", 0},
    {"AfterEscTheNextDigitStartsANewAmount", 3.5, {'1', '2', kEscape, '7'}, "     7", "  7.00", 7},
    {"OtherKeysAreIgnored", 3.5, {'a', '-', kF1, kDel, kCursorLeft}, "  3.50", "  3.50", 3.5},
    {"TheLargestAmount", 0, {'9', '9', '9', '.', '9', '9'}, "999.99", "999.99", 999.99},
};

class PriceFieldTest : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceFieldTest, WhileEditingTheVariableStaysUnchanged) {
  const PriceCase& c = GetParam();
  ScriptedMachine pc;
  // The editor has no parameters for a position and draws where the cursor stands, so the cursor
  // must be placed before the call.
  pc.machine.console.GotoXY(kPriceColumn, kPriceRow);
  Script(pc, c.keys);
  double value = c.initial;
  EXPECT_TRUE(RunsOutOfKeys([&] { console::EditPriceField(pc.machine, 3, 2, value); }));
  EXPECT_EQ(pc.Text(kPriceColumn, kPriceRow, kPriceWidth), c.shownWhileEditing);
  // The cursor waits one column behind the field, in column 30 + 6 = 36, and not on the last digit
  // as in the number field.
  EXPECT_EQ(pc.machine.console.WhereX(), kPriceColumn + kPriceWidth);
  EXPECT_EQ(pc.machine.console.WhereY(), kPriceRow);
  // The typed amount is kept apart from the caller's variable until Enter, so an interrupted input
  // leaves the old price in place.
  EXPECT_EQ(value, c.initial);
  ExpectFieldAttr(pc, kPriceColumn, kPriceRow, kPriceWidth, kFieldColours);
}

TEST_P(PriceFieldTest, EnterStoresTheAmountAndShowsItWithTwoDecimals) {
  const PriceCase& c = GetParam();
  ScriptedMachine pc;
  pc.machine.console.GotoXY(kPriceColumn, kPriceRow);
  Script(pc, c.keys);
  pc.Keys({kEnter});
  double value = c.initial;
  console::EditPriceField(pc.machine, 3, 2, value);
  // Amounts such as 12.57 have no exact binary form, so the comparison allows the few units in the
  // last place by which a computed value may differ.
  EXPECT_DOUBLE_EQ(value, c.value);
  // One cell on each side is read as well, so a drawing that is shifted or too wide is noticed.
  EXPECT_EQ(pc.Text(kPriceColumn - 1, kPriceRow, kPriceWidth + 2), std::string(" ") + c.shownAfterEnter + " ");
  EXPECT_EQ(pc.machine.console.WhereX(), kPriceColumn + kPriceWidth);
  EXPECT_EQ(pc.machine.console.WhereY(), kPriceRow);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  ExpectFieldAttr(pc, kPriceColumn, kPriceRow, kPriceWidth, kNormalColours);
}

INSTANTIATE_TEST_SUITE_P(Keys, PriceFieldTest, testing::ValuesIn(kPriceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PriceField, WritesNoLineBreaks) {
  ScriptedMachine pc;
  pc.machine.console.GotoXY(75, 25);  // the last row: a line break would scroll
  // The marker stands in the same row as the field. A single line break would scroll both up a row
  // and make the two checks below fail.
  pc.machine.console.Write("x");
  pc.machine.console.GotoXY(1, 25);
  pc.Keys({'4', kEnter});
  double value = 0;
  console::EditPriceField(pc.machine, 3, 2, value);
  EXPECT_EQ(pc.Text(1, 25, 6), "  4.00");
  EXPECT_EQ(pc.Text(75, 25, 1), "x");
}

// ---- all editors ----------------------------------------------------------

TEST(FieldEditors, LeaveLightGreyOnBlackInForceWhateverWasBefore) {
  std::string text = "abc";
  std::uint16_t number = 1;
  std::uint8_t byte = 1;
  double price = 1;
  // Wrapping the calls in one function type lets a single loop run editors with different
  // parameters. The lambdas refer to the variables above, which therefore have to live as long as
  // the list.
  const std::vector<std::function<void(pc::Machine&)>> editors = {
      [&](pc::Machine& m) { console::EditTextField(m, 1, 3, 5, "", text); },
      [&](pc::Machine& m) { console::EditNumberField(m, 1, 3, 3, "", number); },
      [&](pc::Machine& m) { console::EditByteField(m, 1, 3, 3, "", byte); },
      [&](pc::Machine& m) { console::EditPriceField(m, 3, 2, price); },
  };
  for (std::size_t i = 0; i < editors.size(); ++i) {
    // Each editor gets a new machine, so colours left behind by one cannot make the next one pass.
    ScriptedMachine pc;
    pc.machine.console.TextColor(10);  // the main menu's light green
    pc.machine.console.TextBackground(1);
    // The first three editors are given column 1 and row 3; the price field takes its place from
    // this cursor position.
    pc.machine.console.GotoXY(1, 3);
    pc.Keys({kEnter});
    editors[i](pc.machine);
    EXPECT_EQ(pc.machine.console.TextAttr(), kNormalColours) << "editor " << i;
    pc.machine.console.GotoXY(1, 10);
    // Writing a character outside the field shows that the caller's next output really gets the
    // normal colours.
    pc.machine.console.Write("x");
    EXPECT_EQ(pc.Attr(1, 10), kNormalColours) << "editor " << i;
  }
}

// ---- keys that also end an input ------------------------------------------

// A caller's own keys at a field (a search key, ESC to leave at once) end the
// input after doing what they do in the field; the editor names the key.
struct EndingCase {
  const char* name;
  bool textField;
  std::vector<KeyCode> keys;
  // This is the key the editor returns, which can also be an ordinary character when filling the
  // last column ended the input.
  KeyCode ending;
  const char* result;  // the text, or the number's digits
  std::size_t keysLeft = 0;
};

// The text starts as "AB" in two columns and the number as 123. Esc first does its usual work and
// then ends the input, so the caller gets an empty text or 0 together with the key. F1 changes
// nothing, so "xB" and 4 come back as typed. In the row with 'x', 'y', 'z' the field is full after
// 'y'; that character is returned and 'z' stays in the script.
const std::vector<EndingCase> kEndingCases = {
    {"EnterStillEndsTheText", true, {'x', kEnter}, kEnter, "xB"},
    {"AKeyOfTheCallerEndsTheText", true, {'x', kF1}, kF1, "xB"},
    {"EscEmptiesTheTextAndEndsIt", true, {'x', kEscape}, kEscape, ""},
    {"TheLastColumnEndsOnItsCharacter", true, {'x', 'y', 'z'}, 'y', "xy", 1},
    {"OtherKeysStillEditTheText", true, {kHome, 'q', kEnter}, kEnter, "qB"},
    {"AKeyOfTheCallerEndsTheNumberAsItIs", false, {'4', kF1}, kF1, "4"},
    {"EscGivesZeroAndEndsTheNumber", false, {'4', kEscape}, kEscape, "0"},
    {"EnterStillEndsTheNumber", false, {'4', '2', kEnter}, kEnter, "42"},
};

class EndingKeysTest : public testing::TestWithParam<EndingCase> {};

// Enter is not in the list passed to the editors and still ends the input, so callers name just
// their additional keys.
TEST_P(EndingKeysTest, EndTheInputAndAreReturned) {
  const EndingCase& c = GetParam();
  ScriptedMachine pc;
  Script(pc, c.keys);
  KeyCode ending = 0;
  std::string result;
  if (c.textField) {
    std::string text = "AB";
    ending = console::EditTextField(pc.machine, kTextColumn, kTextRow, 2, "", text, {kF1, kEscape});
    result = text;
  } else {
    std::uint16_t number = 123;
    ending = console::EditNumberField(pc.machine, kNumberColumn, kNumberRow, 3, "", number, {kF1, kEscape});
    // The number is turned into digits so that one expected string serves both kinds of field.
    result = std::to_string(number);
  }
  EXPECT_EQ(ending, c.ending);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(pc.KeysLeft(), c.keysLeft);
  // The colours must be back to normal for the caller's own keys too, not just after Enter.
  EXPECT_EQ(pc.machine.console.TextAttr(), kNormalColours);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingKeysTest, testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- code field -------------------------------------------------------------

// Two columns that wait for Enter when full: the Enter after "10" ends this
// input and is not left to the next one.
struct CodeCase {
  const char* name;
  const char* initial;
  std::vector<KeyCode> keys;
  const char* result;
  KeyCode ending;
  std::size_t keysLeft = 0;
};

// A full field keeps its cursor on the last column: after "10" a '2' replaces the '0' and gives
// "12". Backspace at that point removes the last character, so "AB" becomes "A". In the first row
// 'x' is still in the script, which shows that Enter, and not the second character, ended the
// input.
const std::vector<CodeCase> kCodeCases = {
    {"AFullFieldWaitsForEnter", "", {'1', '0', kEnter, 'x'}, "10", kEnter, 1},
    {"AFurtherCharacterReplacesTheLast", "", {'1', '0', '2', kEnter}, "12", kEnter},
    {"BackspaceAfterAFullFieldTakesTheLast", "", {'A', 'B', kBackspace, kEnter}, "A", kEnter},
    {"TypingOverwritesFromTheStart", "Gl", {'x', kEnter}, "xl", kEnter},
    {"EscEmptiesAndEndsWhenAsked", "Gl", {kEscape}, "", kEscape},
};

class CodeFieldTest : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeFieldTest, EndsOnlyOnEnterOrTheCallersKeys) {
  const CodeCase& c = GetParam();
  ScriptedMachine pc;
  Script(pc, c.keys);
  std::string text = c.initial;
  // This editor takes no prompt, so the field begins in the given column itself. Esc ends the
  // input here because it is passed in the list.
  EXPECT_EQ(console::EditCodeField(pc.machine, kTextColumn, kTextRow, 2, text, {kEscape}), c.ending);
  EXPECT_EQ(text, c.result);
  // Padding to two columns also checks that deleted characters are gone from the screen: after Esc
  // both cells are blank.
  EXPECT_EQ(pc.Text(kTextColumn, kTextRow, 2), Pad(c.result, 2));
  EXPECT_EQ(pc.KeysLeft(), c.keysLeft);
  ExpectFieldAttr(pc, kTextColumn, kTextRow, 2, kNormalColours);
}

INSTANTIATE_TEST_SUITE_P(Keys, CodeFieldTest, testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
