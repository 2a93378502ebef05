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

// One refused start. The message leaves out the "tafelino: " in front and the line end, which the
// test adds.
struct PipedCase {
  const char* name;
  // The same type as the child's own environment list, so the entries can be appended to it
  // unchanged.
  decltype(testing_support::ChildOptions::environment) environment;
  std::string message;
};

// GoogleTest finds this through the parameter's namespace and prints the case's name in a failure
// instead of the object's raw bytes.
void PrintTo(const PipedCase& c, std::ostream* out) { *out << c.name; }

class PipedRefusalTest : public ::testing::TestWithParam<PipedCase> {};

// Standard input and output are pipes: no terminal. A setting it cannot use
// is refused before the terminal is looked at, wherever it is started.
TEST_P(PipedRefusalTest, IsOneLineOnStandardErrorAndNoFile) {
  const testing_support::TempDirectory directory;
  testing_support::ChildOptions options;
  options.workingDirectory = directory.Path();
  // No configuration file of the user's.
  options.environment = {{"XDG_CONFIG_HOME", "/nonexistent"}};
  // The case's settings follow the common one; for NoTerminal there are none, which leaves the
  // pipes themselves as the reason for the refusal.
  options.environment.insert(options.environment.end(), GetParam().environment.begin(), GetParam().environment.end());
  const testing_support::ChildRun run = testing_support::RunChild(TAFELINO_BINARY, {}, options);
  EXPECT_EQ(run.exitCode, 1);
  // The whole of standard error is compared, so a second line or a missing line end fails as well.
  EXPECT_EQ(run.err, "tafelino: " + GetParam().message + "\n");
  EXPECT_EQ(run.out, "");
  // The directory was empty at the start and is the program's working directory, so a printer file
  // such as SPEISEN3.DAT must not appear either.
  EXPECT_TRUE(directory.FileNames().empty());
}

// The lambda turns each case's name into the end of the test's name, so names must be unique and
// free of blanks and punctuation. In the last case the input holds a real escape byte, while the
// expected message spells it as the four visible characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Starts, PipedRefusalTest,
    ::testing::Values(PipedCase{"NoTerminal", {}, "needs a terminal: standard input and output must both be one"},
                      PipedCase{
                          "DataDirectoryNotThere", {{"TAFELINO_DATA", "daten"}}, "TAFELINO_DATA: no such directory"},
                      PipedCase{"UnknownPrinterKind",
                                {{"TAFELINO_PRINTER", "cusp:laser"}},
                                "TAFELINO_PRINTER=cusp:laser: no printer of the kind \"cusp:\", expected cups:, "
                                "cups-raw:, cups-pdf:, tcp: or pdf: (a file whose name has a colon is written "
                                "./cusp:laser)"},
                      // The data directory is the one it is started in.
                      PipedCase{"PrinterIsADataFile",
                                {{"TAFELINO_PRINTER", "SPEISEN3.DAT"}},
                                "TAFELINO_PRINTER=SPEISEN3.DAT: a data file of the data directory (speisen*, "
                                "tafelino*), expected a printer device or a file of its own"},
                      PipedCase{"PrinterIsADirectory",
                                {{"TAFELINO_PRINTER", "/tmp"}},
                                "TAFELINO_PRINTER=/tmp: a directory, expected a printer device or a file "
                                "(pdf:DIRECTORY for PDF files in it)"},
                      PipedCase{"PrinterSettingWithAnEscapeSequence",
                                {{"TAFELINO_PRINTER", "tcp:\x1b[2J"}},
                                "TAFELINO_PRINTER=tcp:\\x1b[2J: expected tcp:HOST:PORT"}),
    [](const ::testing::TestParamInfo<PipedCase>& info) { return info.param.name; });

// One value of TERM and the refusal it leads to, again without the "tafelino: " in front.
struct TerminalTypeCase {
  const char* name;
  // Unset and empty are different inputs, one removed from the environment and one set to "",
  // though both expect the same message.
  std::optional<std::string> term;  // unset for std::nullopt
  std::string message;
};

void PrintTo(const TerminalTypeCase& c, std::ostream* out) { *out << c.name; }

class TerminalTypeRefusalTest : public ::testing::TestWithParam<TerminalTypeCase> {};

TEST_P(TerminalTypeRefusalTest, ATerminalTypeThatCannotShowTheScreenRefusesTheStart) {
  const testing_support::TempDirectory directory;
  PtyOptions options;
  options.workingDirectory = directory.Path();
  // Goes through the environment list because options.term can only set a value, not remove the
  // variable. The list is applied later, so it replaces the default type.
  options.environment = {{"TERM", GetParam().term}};
  // Input and output are both a terminal here, unlike in the piped cases, so only its type can be
  // the reason to refuse.
  PtyTerminal terminal(TAFELINO_BINARY, options);
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 1);
  const std::string line = "tafelino: " + GetParam().message;
  // Row gives all 80 columns, so the expected line is filled up with blanks. It must not be longer
  // than 80, or the subtraction would wrap around; the longest case, Unknown, has 77 characters
  // and gets 3 blanks.
  EXPECT_EQ(terminal.Row(1), line + std::string(80 - line.size(), ' '));
  // A blank second row shows that the message neither wrapped nor was followed by another line.
  EXPECT_EQ(terminal.Row(2), std::string(80, ' '));
  // Asks whether the alternate screen was ever entered, since a switch undone before the exit
  // would no longer show in AlternateScreen().
  EXPECT_FALSE(terminal.EverOnAlternateScreen());
  // The modes can still be read after the program's end, because the terminal object keeps its
  // side open.
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.StartModes()));
  EXPECT_TRUE(directory.FileNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Types, TerminalTypeRefusalTest,
    ::testing::Values(TerminalTypeCase{"Unset", std::nullopt, "needs a terminal: TERM is not set"},
                      TerminalTypeCase{"Empty", "", "needs a terminal: TERM is not set"},
                      TerminalTypeCase{"Dumb", "dumb", "needs a terminal that can place the cursor: TERM=dumb cannot"},
                      TerminalTypeCase{"Unknown", "no-such-terminal",
                                       "needs a terminal: TERM=no-such-terminal has no terminfo description"},
                      // Not repeated: the terminal would take it for a command.
                      TerminalTypeCase{"UnknownWithAnEscapeSequence", "x\x1b[2J",
                                       "needs a terminal: TERM has no terminfo description"}),
    [](const ::testing::TestParamInfo<TerminalTypeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
