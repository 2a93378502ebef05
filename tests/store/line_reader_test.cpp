// The line reader under the data text files: number lines on their quick
// and their general way, and the lines it hands out.
#include "store/line_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "store/run_time_error.h"

namespace {

using store::LineReader;
using store::RunTimeError;

// The line is held without its line end, so that the test can put different ends behind the same
// number.
struct NumberCase {
  std::string line;
  std::int64_t value;
};

TEST(LineReaderNumbers, ReadEveryFormOfDecimalInteger) {
  // The two limits have nineteen digits. The lowest value is one further from zero than the
  // highest, so it cannot be had by reading 9223372036854775808 as a positive number and turning
  // its sign.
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
      // A second number follows directly, so a line end taken short or too far shows at once:
      // after "12\r\n99\r\n" the next read must give 99 and the line count must be 2.
      const std::string bytes = c.line + end + "99\r\n";
      LineReader in(bytes, "test.dat");
      EXPECT_EQ(in.NumberLine(), c.value) << c.line;
      EXPECT_EQ(in.NumberLine(), 99) << c.line;
      EXPECT_EQ(in.LineNumber(), 2);
    }
    // The last line of a file may lack its line end; the number then stops where the bytes stop.
    LineReader lastLine(c.line, "test.dat");
    EXPECT_EQ(lastLine.NumberLine(), c.value) << c.line;
  }
}

TEST(LineReaderNumbers, RefuseGarbageAndOverflowWithTheLine) {
  // The first two lie one beyond the limits on either side. An empty line is an error and not a
  // zero. The last string is built with its length, because a plain literal would end at its zero
  // byte and leave a valid "1".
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
  // The line has 65 characters, of which the report shows 40: the five at the front and 35 of the
  // x, then three dots. The escape byte appears as its code page sign, so printing the report
  // sends no control sequence to the terminal.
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
  // The second CR pairs with the LF behind it, which makes one empty line after "a". LF CR is no
  // pair: the LF ends "b" and the CR ends another empty line.
  LineReader in("a\r\r\nb\n\rc", "test.dat");
  for (const std::string expected : {"a", "", "b", "", "c"}) EXPECT_EQ(in.TextLine(10), expected);
}

// The lines of bytes as the rule reads them, one byte at a time.
std::vector<std::string> LinesOneByOne(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    // The LF of a pair is skipped here so that it does not end a second, empty line. The size is
    // checked first because a CR may be the last byte.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  // Bytes after the last line end still make a line, but a line end at the close of the file opens
  // no empty one: "x\r\n" is one line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Random files of line ends and text, lines long and short, so that line
// ends fall on every place of the blocks the reader marks them in, a CR LF
// split between two blocks included; the number of each line, and of the
// one past the end that fails.
TEST(LineReaderText, LinesAreFoundAsOneByteAtATimeFindsThem) {
  // The fixed seed gives the same files on each run, so a failure can be repeated.
  std::mt19937 random(20261224);
  const std::array<char, 2> lineEnds = {'\r', '\n'};
  for (int file = 0; file < 400; ++file) {
    const std::size_t size = random() % 300;
    // Every other file with a line end at one byte in two, the others in 16.
    const unsigned breakEvery = file % 2 == 0 ? 2 : 16;
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += random() % breakEvery == 0 ? lineEnds[random() % 2] : 'x';
    const std::vector<std::string> expected = LinesOneByOne(bytes);
    LineReader in(bytes, "test.dat");
    std::vector<std::string> read;
    std::vector<int> lineNumbers;
    for (std::size_t line = 0; line < expected.size(); ++line) {
      // The limit of 1000 is above the longest possible line, so nothing is cut.
      read.emplace_back(in.TextLine(1000));
      lineNumbers.push_back(in.LineNumber());
    }
    EXPECT_EQ(read, expected) << testing::PrintToString(bytes);
    std::vector<int> counted(expected.size());
    std::iota(counted.begin(), counted.end(), 1);
    EXPECT_EQ(lineNumbers, counted) << testing::PrintToString(bytes);
    try {
      in.TextLine(1000);
      // Records the failure without leaving the test, so the remaining files are still read.
      ADD_FAILURE() << "read past the end of " << testing::PrintToString(bytes);
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.Where(), "line " + std::to_string(expected.size() + 1)) << testing::PrintToString(bytes);
    }
  }
}

TEST(LineReaderText, TheVectorSearchForLineEndsFindsWhatTheByteByByteOneFinds) {
  std::mt19937 random(7);
  for (int block = 0; block < 2000; ++block) {
    std::array<char, store::line_reading::kBlockSize> bytes{};
    // About a quarter of the bytes are line ends and the others take values from 0 to 255, so
    // bytes with the top bit set are compared too.
    for (char& byte : bytes) byte = static_cast<char>(random() % 4 == 0 ? "\r\n"[random() % 2] : random() % 256);
    const auto portable = store::line_reading::FindLineBreakBytesPortably(bytes.data());
    const auto vector = store::line_reading::FindLineBreakBytes(bytes.data());
    EXPECT_EQ(vector.carriageReturns, portable.carriageReturns);
    EXPECT_EQ(vector.lineFeeds, portable.lineFeeds);
    // The wide search needs instructions that a machine may lack, and calling it there would crash
    // the test; the other two are still compared.
    if (!store::line_reading::MachineHasWideVectors()) continue;
    const auto wide = store::line_reading::FindLineBreakBytesWide(bytes.data());
    EXPECT_EQ(wide.carriageReturns, portable.carriageReturns);
    EXPECT_EQ(wide.lineFeeds, portable.lineFeeds);
  }
  // The loop shows that the searches agree, not that they are right. This block pins the order of
  // the bits: byte 0 is bit 0 and byte 63 is bit 63.
  std::array<char, store::line_reading::kBlockSize> ends{};
  ends[0] = '\r';
  ends[63] = '\n';
  const auto found = store::line_reading::FindLineBreakBytesPortably(ends.data());
  EXPECT_EQ(found.carriageReturns, std::uint64_t{1});
  EXPECT_EQ(found.lineFeeds, std::uint64_t{1} << 63);
}

}  // namespace
