// Text from outside shown in a message: printable characters stay, nothing
// a terminal could take for a control code gets through.
#include "environment/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares what ShownText makes of a text with the expected form, byte for byte. Printable
// characters, including those beyond ASCII, come back unchanged, and '?' takes the place of the
// rest.
struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, KeepsPrintableCharactersOnly) {
  EXPECT_EQ(environment::ShownText(GetParam().text), GetParam().shown);
}

// The number of question marks depends on whether the bytes decode. C2 9B is a well-formed
// character and gives one '?', while malformed input gives one for each byte: two for the overlong
// slash C0 AF, three for the surrogate ED A0 80. The literals with 9b are split because the '2'
// that follows would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, ShownTextTest,
                         ::testing::Values(ShownCase{"Ascii", "/home/wirt/.config/tafelino/tafelino.conf",
                                                     "/home/wirt/.config/tafelino/tafelino.conf"},
                                           ShownCase{"Umlauts", "/home/jürgen/ß€", "/home/jürgen/ß€"},
                                           ShownCase{"EscapeSequence", "a\x1b[2Jb", "a?[2Jb"},
                                           ShownCase{"TabNewlineDelete", "a\tb\nc\x7f", "a?b?c?"},
                                           // U+009B, the C1 control sequence introducer, in UTF-8 and as a raw byte.
                                           ShownCase{"C1ControlInUtf8",
                                                     "a\xc2\x9b"
                                                     "2J",
                                                     "a?2J"},
                                           ShownCase{"C1ControlByte",
                                                     "a\x9b"
                                                     "2J",
                                                     "a?2J"},
                                           ShownCase{"OverlongSlash", "a\xc0\xaf", "a??"},
                                           ShownCase{"Surrogate", "a\xed\xa0\x80", "a???"},
                                           ShownCase{"CutShort", "a\xc3", "a?"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
