// The ESC/P interpreter: what byte sequences do to the styles and places of
// the characters, how many bytes the sequences it passes over take, in one
// piece and split anywhere; where lines wrap and pages end.
#include "host_printers/pdf/escp_interpreter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host_printers::pdf {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of PrintedChar; elsewhere a failed comparison of characters would not use it. The switch back to
// std::dec matters because std::hex stays set on the stream and would turn the positions
// hexadecimal. A plain A at the start reads "U+41 x=0 line=0 width=12 advance=12"; a style is
// named only when it is set.
void PrintTo(const PrintedChar& c, std::ostream* os) {
  *os << "U+" << std::hex << static_cast<unsigned>(c.codePoint) << std::dec << " x=" << c.x << " line=" << c.line
      << " width=" << c.width << " advance=" << c.advance << (c.bold ? " bold" : "") << (c.italic ? " italic" : "")
      << (c.underline ? " underline" : "") << (c.doubleHeight ? " high" : "");
}

}  // namespace host_printers::pdf

namespace {

using host_printers::pdf::EscpInterpreter;
using host_printers::pdf::PrintedChar;
using host_printers::pdf::PrintedPage;

// The pages of bytes fed in pieces of pieceSize.
std::vector<PrintedPage> Interpret(std::string_view bytes, std::size_t pieceSize = std::string_view::npos) {
  // Declared before the interpreter because the sink holds a reference to it; in this order it
  // also outlives the interpreter.
  std::vector<PrintedPage> pages;
  EscpInterpreter interpreter([&pages](PrintedPage&& page) { pages.push_back(std::move(page)); });
  // With the default npos, substr cuts the count to what is there, so one Feed takes everything,
  // and i becomes npos, which ends the loop. Seven bytes in pieces of three go in as 3, 3 and 1.
  // Empty bytes cause no Feed at all, and a pieceSize of 0 would never end.
  for (std::size_t i = 0; i < bytes.size(); i += pieceSize) interpreter.Feed(bytes.substr(i, pieceSize));
  // The last page is usually not ended by a form feed; only Finish hands it to the sink, so a
  // plain "AB" would give no page without this call.
  interpreter.Finish();
  return pages;
}

// Builds strings from numbers because the sequences hold NULs: a string made from a plain literal
// would stop at the first one, while appending char by char keeps them.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

constexpr int kEsc = 27;

// The style expected of a run of characters. The defaults are the unstyled cell: 12 units wide, 80
// of them filling the 960 units of a line. Tests set single fields by designated initializers,
// which have to follow the order of declaration here.
struct Look {
  int width = 12;
  // Space after the cell: it counts towards the advance but not towards the width. With 5, a
  // character is 12 wide and the next one starts 17 further on.
  int extra = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool doubleHeight = false;
};

// The characters of text one after the other from x on.
std::vector<PrintedChar> Placed(std::u32string_view text, int x, int line = 0, Look look = {}) {
  // The expected counterpart to what the interpreter reports. It never wraps: all characters stay
  // on the given line however far x runs, so the wrapping tests compare single fields instead.
  std::vector<PrintedChar> chars;
  for (const char32_t c : text) {
    // Filled by position, so the values depend on the field order of PrintedChar: the fifth is the
    // advance, cell plus extra space, not a second width.
    chars.push_back(
        {c, x, line, look.width, look.width + look.extra, look.bold, look.italic, look.underline, look.doubleHeight});
    x += look.width + look.extra;
  }
  return chars;
}

// Keeps the order of the parts, which counts: pages are compared as sequences, so overprinted
// characters are expected in the order they were sent, not sorted by place.
std::vector<PrintedChar> Join(std::initializer_list<std::vector<PrintedChar>> parts) {
  std::vector<PrintedChar> chars;
  for (const auto& part : parts) chars.insert(chars.end(), part.begin(), part.end());
  return chars;
}

// One input and the page it has to give. The name also becomes the test's name, so it must be
// unique within its suite and made of ASCII letters, digits or underscores only.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<PrintedChar> chars;  // the one page
};

// Has GoogleTest show the name for a parameter, in place of a dump of its control bytes and
// characters.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Needs no state of its own; the suites Styles, Movements and SkippedSequences all feed the same
// test body.
class OnePageTest : public ::testing::TestWithParam<Case> {};

// Whole, byte by byte and in pieces of three: a sequence split between two
// writes is the same sequence.
TEST_P(OnePageTest, GivesTheCharactersInEveryPieceSize) {
  const Case& c = GetParam();
  // The split falls in different places: "A", ESC, 'x', 'x', "B" in threes breaks before the
  // argument, and in ones also between ESC and its command. An interpreter that forgot its state
  // between two Feed calls would print the argument.
  for (const std::size_t pieceSize : {std::string_view::npos, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(pieceSize);
    const std::vector<PrintedPage> pages = Interpret(c.bytes, pieceSize);
    // Has to stop the test on failure, since pages[0] does not exist when no page came out.
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].chars, c.chars);
  }
}

// The control sequences as the program sends them: three bytes, padded with NUL.
INSTANTIATE_TEST_SUITE_P(
    Styles, OnePageTest,
    ::testing::Values(
        Case{"PicaCells", "AB", Placed(U"AB", 0)},
        Case{"Bold", Bytes({kEsc, 'E', 0}) + "AB" + Bytes({kEsc, 'F', 0}) + "C",
             Join({Placed(U"AB", 0, 0, {.bold = true}), Placed(U"C", 24)})},
        Case{"Italic", Bytes({kEsc, '4', 0}) + "A" + Bytes({kEsc, '5', 0}) + "B",
             Join({Placed(U"A", 0, 0, {.italic = true}), Placed(U"B", 12)})},
        Case{"UnderlineByNumberAndByDigit",
             Bytes({kEsc, '-', 1}) + "A" + Bytes({kEsc, '-', '0'}) + "B" + Bytes({kEsc, '-', '1'}) + "C" +
                 Bytes({kEsc, '-', 0}) + "D",
             Join({Placed(U"A", 0, 0, {.underline = true}), Placed(U"B", 12), Placed(U"C", 24, 0, {.underline = true}),
                   Placed(U"D", 36)})},
        Case{"DoubleWidthByNumberAndByDigit",
             Bytes({kEsc, 'W', 1}) + "AB" + Bytes({kEsc, 'W', '0'}) + "C" + Bytes({kEsc, 'W', '1'}) + "D" +
                 Bytes({kEsc, 'W', 0}) + "E",
             Join({Placed(U"AB", 0, 0, {.width = 24}), Placed(U"C", 48), Placed(U"D", 60, 0, {.width = 24}),
                   Placed(U"E", 84)})},
        Case{"DoubleHeight", Bytes({kEsc, 'w', 1}) + "A" + Bytes({kEsc, 'w', '0'}) + "B",
             Join({Placed(U"A", 0, 0, {.doubleHeight = true}), Placed(U"B", 12)})},
        Case{"CondensedSiToDc2", Bytes({15, 0, 0}) + "AB" + Bytes({18, 0, 0}) + "C",
             Join({Placed(U"AB", 0, 0, {.width = 7}), Placed(U"C", 14)})},
        Case{"CondensedDoubleWidth", Bytes({15, 0, 0, kEsc, 'W', 1}) + "AB", Placed(U"AB", 0, 0, {.width = 14})},
        Case{"ExtraSpaceAfterEachCharacterUntilZero", Bytes({kEsc, ' ', 5}) + "AB" + Bytes({kEsc, ' ', 0}) + "C",
             Join({Placed(U"AB", 0, 0, {.extra = 5}), Placed(U"C", 34)})},
        // The argument of ESC SP may be any byte, a line feed's too.
        Case{"ExtraSpaceOfTenIsNoLineFeed", Bytes({kEsc, ' ', 10}) + "AB", Placed(U"AB", 0, 0, {.extra = 10})},
        Case{"StylesTogether", Bytes({kEsc, 'E', 0, kEsc, '4', 0, kEsc, '-', 1, kEsc, 'W', 1, kEsc, ' ', 2}) + "A",
             Placed(U"A", 0, 0, {.width = 24, .extra = 2, .bold = true, .italic = true, .underline = true})},
        Case{"Cp437Text", "\x84\x94\x81\xE1\xC9\xCD\xBB\xB3", Placed(U"äöüß╔═╗│", 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The distances follow from the 12-unit cell. Tab stops lie 8 * 12 = 96 apart: after A at 12 the
// next is 96, after B at 108 it is 192. After 75 characters the position is 900, and the next
// multiple, 960, is already the line's end, so the tab does nothing. A backspace takes back the
// whole advance: 24 + 6 = 30 in the wide case, which returns to 0.
INSTANTIATE_TEST_SUITE_P(
    Movements, OnePageTest,
    ::testing::Values(Case{"CarriageReturnOverprints", "AB\rC", Join({Placed(U"AB", 0), Placed(U"C", 0)})},
                      Case{"LineFeedGoesToTheStartOfTheNextLine", "AB\nC\r\nD",
                           Join({Placed(U"AB", 0), Placed(U"C", 0, 1), Placed(U"D", 0, 2)})},
                      Case{"LineFeedOfTheProgramWithNuls", "A" + Bytes({10, 0, 0}) + "B",
                           Join({Placed(U"A", 0), Placed(U"B", 0, 1)})},
                      Case{"VerticalTabIsALineFeed", "A\vB", Join({Placed(U"A", 0), Placed(U"B", 0, 1)})},
                      Case{"BackspaceGoesBackOneCell", "AB\bC", Join({Placed(U"AB", 0), Placed(U"C", 12)})},
                      Case{"BackspaceStopsAtTheStart", "\bA", Placed(U"A", 0)},
                      Case{"BackspaceTakesTheWideCellAndTheExtraSpace", Bytes({kEsc, 'W', 1, kEsc, ' ', 6}) + "A\bB",
                           Join({Placed(U"A", 0, 0, {.width = 24, .extra = 6}),
                                 Placed(U"B", 0, 0, {.width = 24, .extra = 6})})},
                      Case{"TabGoesToTheNextMultipleOfEightColumns", "A\tB\tC",
                           Join({Placed(U"A", 0), Placed(U"B", 96), Placed(U"C", 192)})},
                      Case{"TabPastTheLastStopStays", std::string(75, 'x') + "\tA",
                           Join({Placed(std::u32string(75, U'x'), 0), Placed(U"A", 900)})}),
    [](const auto& info) { return std::string(info.param.name); });

// Between "A" and "B" every sequence of bytes the interpreter passes over:
// a wrong length swallows the B or prints a data byte ("x").
INSTANTIATE_TEST_SUITE_P(SkippedSequences, OnePageTest, ::testing::ValuesIn([] {
                           // Data lengths of the images come from the count, low byte first, times
                           // the bytes per column: 1, 1 means 1 + 256 = 257 columns, and two
                           // columns of 24 dots take 2 * 3 = 6 bytes. Most arguments are a
                           // printable 'x' so that one left over shows up on the page.
                           const std::vector<std::pair<const char*, std::string>> sequences = {
                               {"Initialize", Bytes({kEsc, '@'})},
                               {"DraftOrLetterQuality", Bytes({kEsc, 'x', 'x'})},
                               {"Typeface", Bytes({kEsc, 'k', 'x'})},
                               {"MasterSelect", Bytes({kEsc, '!', 'x'})},
                               {"EighthInchSpacing", Bytes({kEsc, '0'})},
                               {"SixthInchSpacing", Bytes({kEsc, '2'})},
                               {"LineSpacing", Bytes({kEsc, '3', 'x'})},
                               {"LineSpacingSixtieths", Bytes({kEsc, 'A', 'x'})},
                               {"PageLengthInLines", Bytes({kEsc, 'C', 'x'})},
                               {"PageLengthInInches", Bytes({kEsc, 'C', 0, 'x'})},
                               {"Feed", Bytes({kEsc, 'J', 'x'})},
                               {"LeftMargin", Bytes({kEsc, 'l', 'x'})},
                               {"RightMargin", Bytes({kEsc, 'Q', 'x'})},
                               {"AbsolutePosition", Bytes({kEsc, '$', 'x', 'x'})},
                               {"RelativePosition", Bytes({kEsc, '\\', 'x', 'x'})},
                               {"BitImage8Dot", Bytes({kEsc, '*', 0, 2, 0, 'x', 'x'})},
                               {"BitImage24Dot", Bytes({kEsc, '*', 39, 2, 0}) + std::string(6, 'x')},
                               {"BitImage48Dot", Bytes({kEsc, '*', 72, 1, 0}) + std::string(6, 'x')},
                               {"BitImage60Dpi", Bytes({kEsc, 'K', 3, 0}) + "xxx"},
                               {"BitImage120DpiOf257Columns", Bytes({kEsc, 'L', 1, 1}) + std::string(257, 'x')},
                               {"BitImageDoubleSpeed", Bytes({kEsc, 'Y', 1, 0, 'x'})},
                               {"BitImage240Dpi", Bytes({kEsc, 'Z', 2, 0, 'x', 'x'})},
                               {"BitImage9Dot", Bytes({kEsc, '^', 0, 2, 0}) + "xxxx"},
                               {"CharacterTable", Bytes({kEsc, 't', 'x'})},
                               {"InternationalSet", Bytes({kEsc, 'R', 'x'})},
                               {"Proportional", Bytes({kEsc, 'p', 'x'})},
                               {"Superscript", Bytes({kEsc, 'S', 'x'})},
                               {"NoSuperscript", Bytes({kEsc, 'T'})},
                               {"Elite", Bytes({kEsc, 'M'})},
                               {"Pica", Bytes({kEsc, 'P'})},
                               {"FifteenCpi", Bytes({kEsc, 'g'})},
                               {"ExtendedWithItsLength", Bytes({kEsc, '(', 'U', 1, 0, 'x'})},
                               {"ExtendedOfTwoBytes", Bytes({kEsc, '(', 'C', 2, 0, 'x', 'x'})},
                               {"TabListUpToNul", Bytes({kEsc, 'D', 'x', 'x', 0})},
                               {"VerticalTabListUpToNul", Bytes({kEsc, 'B', 'x', 0})},
                               {"ChannelTabListUpToNul", Bytes({kEsc, 'b', 'x', 'x', 'x', 0})},
                               // Characters 'a' and 'b', one and two columns of three bytes.
                               {"UserDefinedCharacters",
                                Bytes({kEsc, '&', 0, 'a', 'b', 0, 1, 0, 'x', 'x', 'x', 0, 2, 0}) + "xxxxxx"},
                               {"UnknownCommandTakesOnlyItsByte", Bytes({kEsc, 'z'})},
                               {"OtherControlBytes", Bytes({0, 7, 17, 19, 24, 127})},
                           };
                           std::vector<Case> cases;
                           for (const auto& [name, sequence] : sequences) {
                             // The expectation is the same for every sequence: B directly after A
                             // at 12, unstyled. So a sequence may neither print, move the position
                             // nor change the look. The name may be kept as a pointer since it
                             // refers to a literal, which outlives the local list.
                             cases.push_back({name, "A" + sequence + "B", Placed(U"AB", 0)});
                           }
                           return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the line's end and the page's ------------------------------------------------

TEST(EscpLineEnd, ACharacterPastTheEightInchesGoesToTheNextLine) {
  // Each input holds one character more than fits on a line; the loop adds a "y" behind it.
  struct Wrap {
    std::string bytes;
    int fitting;  // characters on the first line
    int width;
  };
  // The limit is 960 units: 80 * 12 and 40 * 24 fill it exactly, while 137 * 7 = 959 leaves one
  // unit, too little for another condensed cell.
  for (const Wrap& wrap : {Wrap{std::string(81, 'x'), 80, 12}, Wrap{Bytes({15}) + std::string(138, 'x'), 137, 7},
                           Wrap{Bytes({kEsc, 'W', 1}) + std::string(41, 'x'), 40, 24}}) {
    SCOPED_TRACE(wrap.fitting);
    const std::vector<PrintedPage> pages = Interpret(wrap.bytes + "y");
    ASSERT_EQ(pages.size(), 1U);
    const std::vector<PrintedChar>& chars = pages[0].chars;
    // The two beyond the fitting ones are the wrapped x and the y; control bytes leave no
    // character.
    ASSERT_EQ(chars.size(), static_cast<std::size_t>(wrap.fitting) + 2);
    EXPECT_EQ(chars[wrap.fitting - 1].x, (wrap.fitting - 1) * wrap.width);
    EXPECT_EQ(chars[wrap.fitting - 1].line, 0);
    EXPECT_EQ(chars[wrap.fitting].x, 0);
    EXPECT_EQ(chars[wrap.fitting].line, 1);
    // The y stands one cell in on the second line, which shows that writing goes on normally after
    // the wrap and keeps the width.
    EXPECT_EQ(chars.back().x, wrap.width);
  }
}

// Whether a character fits is a matter of its cell: the extra space after
// it may reach past the end.
TEST(EscpLineEnd, TheExtraSpaceAfterTheLastCharacterMayPassTheEnd) {
  // Each character advances 12 + 25 = 37 units. The 26th starts at 925 and its cell ends at 937;
  // the position is then 962, past the end, so the 27th wraps. Testing the advance instead of the
  // cell would wrap one character earlier.
  const std::vector<PrintedPage> pages = Interpret(Bytes({kEsc, ' ', 25}) + std::string(27, 'x'));
  ASSERT_EQ(pages.size(), 1U);
  const std::vector<PrintedChar>& chars = pages[0].chars;
  ASSERT_EQ(chars.size(), 27U);
  EXPECT_EQ(chars[25].x, 25 * 37);  // 925 + 12 fits into 960, 925 + 37 would not
  EXPECT_EQ(chars[25].line, 0);
  EXPECT_EQ(chars[26].x, 0);
  EXPECT_EQ(chars[26].line, 1);
}

// A form feed also returns to the first line and column, so B is expected at 0, 0 although a line
// feed came before it. The closing CR and LF move the position on a third page, but nothing is
// printed there, so Finish hands over nothing.
TEST(EscpPages, FormFeedEndsThePageAndItsLineEndStartsNoPage) {
  const std::vector<PrintedPage> pages = Interpret("A\r\n" + Bytes({12, 0, 0}) + "B\f\r\n");
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0].chars, Placed(U"A", 0));
  EXPECT_EQ(pages[1].chars, Placed(U"B", 0));
}

// The second form feed ends a page without characters, and that page still reaches the sink;
// unlike line feeds alone, a form feed counts as output.
TEST(EscpPages, FormFeedsInARowLeaveABlankSheet) {
  const std::vector<PrintedPage> pages = Interpret("AB\f\fC");
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_TRUE(pages[1].chars.empty());
  EXPECT_EQ(pages[2].chars, Placed(U"C", 0));
}

TEST(EscpPages, NothingPrintedGivesNoPage) {
  // The second input has styles and a line end but no character, and it breaks off inside ESC W,
  // before the argument: Finish must cope with an open sequence and still give no page.
  for (const std::string& bytes : {std::string(), Bytes({kEsc, 'E', 0, 13, 10, kEsc, 'W'})}) {
    EXPECT_TRUE(Interpret(bytes).empty());
  }
}

// Line 66 of 66 is the last; the line feed after it begins a new page.
TEST(EscpPages, ALineFeedPastTheLastLineContinuesOnTheNextPage) {
  std::string bytes;
  // Each line prints the last digit of its index, so the break can be read from the characters:
  // index 65, the 66th line, shows 5 and index 66 shows 6. The line end after the 67th line must
  // not add a third page.
  for (int line = 0; line < 67; ++line) bytes += std::to_string(line % 10) + "\r\n";
  const std::vector<PrintedPage> pages = Interpret(bytes);
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].chars.size(), 66U);
  EXPECT_EQ(pages[0].chars.back(), Placed(U"5", 0, 65)[0]);
  EXPECT_EQ(pages[1].chars, Placed(U"6", 0, 0));
}

// A page goes to the sink when it is complete, before the end of the bytes.
TEST(EscpPages, EachPageIsHandedOverAsSoonAsItIsComplete) {
  // Counts calls of the sink between the Feed calls, which Interpret cannot show because it
  // returns only after Finish. The form feed completes the first page within Feed; "zwei" stays
  // open until Finish.
  int pages = 0;
  EscpInterpreter interpreter([&pages](PrintedPage&&) { ++pages; });
  interpreter.Feed("eins\f");
  EXPECT_EQ(pages, 1);
  interpreter.Feed("zwei");
  EXPECT_EQ(pages, 1);
  interpreter.Finish();
  EXPECT_EQ(pages, 2);
}

}  // namespace
