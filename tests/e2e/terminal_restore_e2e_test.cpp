// The terminal as the user had it after the ways out that end the program
// before its main menu: a header file of another version and a header file
// the program cannot read. The normal end, a parameter and the signals are
// checked with the program's other runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

struct EarlyEndCase {
  const char* name;
  std::string header;  // the bytes of speisen1.dat
  int exitCode;
  std::string shown;  // what stays on the normal screen
};

void PrintTo(const EarlyEndCase& earlyEnd, std::ostream* out) { *out << earlyEnd.name; }

class EarlyEndTest : public ::testing::TestWithParam<EarlyEndCase> {
 protected:
  // Whether the UTF-8 text stands on some row of the terminal.
  static bool Shows(const PtyTerminal& terminal, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (terminal.Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  testing_support::TempDirectory directory;
};

TEST_P(EarlyEndTest, LeavesTheModesAndTheNormalScreenAsBeforeWithTheMessageOnIt) {
  directory.Write("speisen1.dat", GetParam().header);
  PtyOptions options;
  options.workingDirectory = directory.Path();
  PtyTerminal terminal(TAFELINO_BINARY, options);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, GetParam().exitCode);
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(Shows(terminal, GetParam().shown)) << "row 1: " << terminal.Row(1) << "\nrow 2: " << terminal.Row(2);
  // The file that stopped the start is left as it was.
  EXPECT_EQ(directory.Read("speisen1.dat"), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, EarlyEndTest,
    ::testing::Values(EarlyEndCase{"AnotherVersion", "1.1\r\n", 1, "Falsche Prg.Version gegenüber Datendatei!"},
                      EarlyEndCase{"RunTimeError", "1.1 \r\n0\r\nabc\r\n", 106,
                                   "Runtime error 106: speisen1.dat, line 3: invalid number \"abc\""}),
    [](const ::testing::TestParamInfo<EarlyEndCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
