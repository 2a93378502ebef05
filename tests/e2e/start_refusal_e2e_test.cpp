// The real program refusing to start where it cannot show its screen: one
// line on standard error, exit code 1, the terminal as it was, and no file
// in the data directory.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

TEST(StartRefusalTest, WithoutATerminalTheStartIsRefusedBeforeAnyFileIsWritten) {
  const testing_support::TempDirectory directory;
  testing_support::ChildOptions options;
  options.workingDirectory = directory.Path();
  const testing_support::ChildRun run = testing_support::RunChild(TAFELINO_BINARY, {}, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "tafelino: needs a terminal: standard input and output must both be one\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(directory.FileNames().empty());
}

// Checked before the terminal: a setting that cannot be used is refused
// wherever the program is started.
TEST(StartRefusalTest, ADataDirectoryThatIsNotThereIsNotCreated) {
  const testing_support::TempDirectory directory;
  testing_support::ChildOptions options;
  options.workingDirectory = directory.Path();
  options.environment = {{"TAFELINO_DATA", (directory / "daten").string()}};
  const testing_support::ChildRun run = testing_support::RunChild(TAFELINO_BINARY, {}, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "tafelino: TAFELINO_DATA: no such directory\n");
  EXPECT_TRUE(directory.FileNames().empty());
}

struct TerminalTypeCase {
  const char* name;
  std::optional<std::string> term;  // unset for std::nullopt
  std::string message;
};

void PrintTo(const TerminalTypeCase& c, std::ostream* out) { *out << c.name; }

class TerminalTypeRefusalTest : public ::testing::TestWithParam<TerminalTypeCase> {};

TEST_P(TerminalTypeRefusalTest, ATerminalTypeThatCannotShowTheScreenRefusesTheStart) {
  const testing_support::TempDirectory directory;
  PtyOptions options;
  options.workingDirectory = directory.Path();
  options.environment = {{"TERM", GetParam().term}};
  PtyTerminal terminal(TAFELINO_BINARY, options);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 1);
  const std::string line = "tafelino: " + GetParam().message;
  EXPECT_EQ(terminal.Row(1), line + std::string(80 - line.size(), ' '));
  EXPECT_EQ(terminal.Row(2), std::string(80, ' '));
  EXPECT_FALSE(terminal.EverOnAlternateScreen());
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  EXPECT_TRUE(directory.FileNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Types, TerminalTypeRefusalTest,
    ::testing::Values(TerminalTypeCase{"Unset", std::nullopt, "needs a terminal: TERM is not set"},
                      TerminalTypeCase{"Empty", "", "needs a terminal: TERM is not set"},
                      TerminalTypeCase{"Dumb", "dumb", "needs a terminal that can place the cursor: TERM=dumb cannot"},
                      TerminalTypeCase{"Unknown", "no-such-terminal",
                                       "needs a terminal: TERM=no-such-terminal has no terminfo description"}),
    [](const ::testing::TestParamInfo<TerminalTypeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
