/*
 * Checks the DOS-style text screen on the scripted machine, then the choice of video segment and
 * the code page 437 conversion. The console tests write through pc.machine.console and read back
 * cells, attributes and the cursor, with columns and rows counted from 1 on an 80 by 25 screen.
 * Literals with umlauts pass through _cp first, so that one character is one byte and fills one
 * cell.
 */
#include "pc/text_console.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "support/scripted_machine.h"

namespace {

using base::operator""_cp;
using testing_support::ScriptedMachine;

TEST(TextConsole, WritesAtTheCursorInTheTextAttribute) {
  ScriptedMachine pc;
  pc.machine.console.GotoXY(5, 3);
  // 140 is 128 + 12: the blink bit plus light red, on background 0, which gives the attribute
  // 0x8C.
  pc.machine.console.TextColor(140);
  pc.machine.console.Write("Müll"_cp);
  EXPECT_EQ(pc.Text(5, 3, 4), "Müll");
  EXPECT_EQ(pc.Attr(5, 3), 0x8C);
  EXPECT_EQ(pc.machine.console.WhereX(), 9);
  EXPECT_EQ(pc.machine.console.WhereY(), 3);
}

TEST(TextConsole, WrapsAtColumn80AndScrollsAtRow25) {
  ScriptedMachine pc;
  auto& console = pc.machine.console;
  console.GotoXY(1, 1);
  console.Write("top");
  console.GotoXY(79, 24);
  console.Write("abc");  // a, b on row 24; c wraps to row 25
  EXPECT_EQ(pc.Text(79, 24, 2), "ab");
  EXPECT_EQ(pc.Text(1, 25, 1), "c");
  console.GotoXY(80, 25);
  console.Write("z");  // the last cell, then the cursor leaves the screen: scroll
  EXPECT_EQ(pc.Text(1, 1, 3), "   ");
  EXPECT_EQ(pc.Text(79, 23, 2), "ab");
  EXPECT_EQ(pc.Text(80, 24, 1), "z");
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 25);
}

TEST(TextConsole, ControlCharactersActOnTheCursor) {
  ScriptedMachine pc;
  auto& console = pc.machine.console;
  console.GotoXY(10, 5);
  console.Write("ab\bX");  // BS moves left without erasing
  EXPECT_EQ(pc.Text(10, 5, 3), "aX ");
  console.Write("\r");
  EXPECT_EQ(console.WhereX(), 1);
  console.Write("\n");  // LF keeps the column
  EXPECT_EQ(console.WhereY(), 6);
  console.Write("\a");
  EXPECT_EQ(pc.BellCount(), 1);
  console.GotoXY(1, 7);
  console.Write("\b");  // at column 1 nothing moves
  EXPECT_EQ(console.WhereX(), 1);
}

TEST(TextConsole, ClearScreenUsesTheTextAttribute) {
  ScriptedMachine pc;
  auto& console = pc.machine.console;
  console.Write("x");
  console.TextColor(12);
  // Background 1 goes into the high four bits and colour 12 into the low four: 1 * 16 + 12 = 0x1C,
  // expected even in the last cell.
  console.TextBackground(1);
  console.ClearScreen();
  EXPECT_EQ(pc.Row(1), std::string(80, ' '));
  EXPECT_EQ(pc.Attr(80, 25), 0x1C);
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 1);
}

TEST(VideoMemory, TheModeByteChoosesTheDisplayedSegment) {
  ScriptedMachine pc;
  auto& video = pc.machine.video;
  video.Write(pc::VideoMemory::kColourSegment, 0, 'C');
  video.Write(pc::VideoMemory::kMonochromeSegment, 0, 'M');
  EXPECT_EQ(video.CharAt(1, 1), 'C');
  video.SetModeByte(pc::VideoMemory::kMonochromeMode);
  EXPECT_EQ(video.CharAt(1, 1), 'M');
  EXPECT_EQ(video.Read(0xA000, 0), 0);  // no memory there
}

TEST(Cp437, LiteralsAndRoundTrip) {
  EXPECT_EQ("ü"_cp, "\x81");
  EXPECT_EQ("┌─╖╘═╝│║╨╡√·"_cp, "\xDA\xC4\xB7\xD4\xCD\xBC\xB3\xBA\xD0\xB5\xFB\xFA");
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // The string starts at byte 1, so its index 31 holds 20h; substr(31) below cuts off the bytes
  // 01h to 1Fh.
  const std::string utf8 = base::Cp437ToUtf8(all);
  // Control bytes come back as glyphs, so only 20h.. round-trips through text.
  EXPECT_EQ(base::Utf8ToCp437(base::Cp437ToUtf8(all.substr(31))), all.substr(31));
  EXPECT_EQ(base::Cp437FromUnicode(U'ß', false), 225);
  EXPECT_EQ(base::Cp437FromUnicode(U'Ä', false), 142);
  // The flag decides whether the glyphs of control bytes count: the smiley is refused with -1 or
  // becomes byte 1.
  EXPECT_EQ(base::Cp437FromUnicode(U'☺', false), -1);
  EXPECT_EQ(base::Cp437FromUnicode(U'☺', true), 1);
  EXPECT_THROW(base::Utf8ToCp437("€"), std::invalid_argument);
}

}  // namespace
