// The line reader under the data text files: number lines on their quick
// and their general way, and the lines it hands out.
#include "store/line_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "store/run_time_error.h"

namespace {

using store::LineReader;
using store::RunTimeError;

struct NumberCase {
  std::string line;
  std::int64_t value;
};

TEST(LineReaderNumbers, ReadEveryFormOfDecimalInteger) {
  const NumberCase cases[] = {
      {"0", 0},
      {"12", 12},
      {"  12", 12},
      {"12 ", 12},
      {"\t7\t", 7},
      {"-5", -5},
      {"+5", 5},
      {"007", 7},
      {"999999999999999999", 999999999999999999},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const NumberCase& c : cases) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      const std::string bytes = c.line + end + "99\r\n";
      LineReader in(bytes, "test.dat");
      EXPECT_EQ(in.NumberLine(), c.value) << c.line;
      EXPECT_EQ(in.NumberLine(), 99) << c.line;
      EXPECT_EQ(in.LineNumber(), 2);
    }
    LineReader lastLine(c.line, "test.dat");
    EXPECT_EQ(lastLine.NumberLine(), c.value) << c.line;
  }
}

TEST(LineReaderNumbers, RefuseGarbageAndOverflowWithTheLine) {
  for (const std::string& bad : {std::string("9223372036854775808"), std::string("-9223372036854775809"),
                                 std::string("12a"), std::string(), std::string("1 2"), std::string("1.5"),
                                 std::string("x12"), std::string("+-1"), std::string("0x10"), std::string("1\0", 2)}) {
    const std::string bytes = "1\r\n" + bad + "\r\n";
    LineReader in(bytes, "test.dat");
    in.NumberLine();
    try {
      in.NumberLine();
      FAIL() << "read " << bad;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.ErrorCode(), RunTimeError::kInvalidNumber);
      EXPECT_EQ(error.Where(), "line 2");
    }
  }
}

TEST(LineReaderNumbers, TheReportShowsTheLineReadablyAndShort) {
  const std::string bytes = std::string("\x1B[2J\x81") + std::string(60, 'x') + "\r\n";
  LineReader in(bytes, "tafelino.set");
  try {
    in.NumberLine();
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Report(),
              "Runtime error 106: tafelino.set, line 1: invalid number \"←[2Jü" + std::string(35, 'x') + "...\"");
  }
}

TEST(LineReaderText, EmptyLinesAreTextsAndTheEndIsAnError) {
  LineReader in("\r\n\r\nlast", "test.dat");
  EXPECT_EQ(in.TextLine(10), "");
  EXPECT_EQ(in.TextLine(10), "");
  EXPECT_EQ(in.TextLine(2), "la");
  try {
    in.TextLine(10);
    FAIL() << "read past the end";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), RunTimeError::kDiskRead);
    EXPECT_EQ(error.Where(), "line 4");
  }
}

TEST(LineReaderText, ACrLfSplitByNothingElseIsOneLineEnd) {
  LineReader in("a\r\r\nb\n\rc", "test.dat");
  for (const std::string expected : {"a", "", "b", "", "c"}) EXPECT_EQ(in.TextLine(10), expected);
}

}  // namespace
