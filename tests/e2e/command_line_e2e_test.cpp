// The real program's command line: --help and --version answer alone,
// before anything else (no terminal, no setting, no file); every other
// command line is answered with the banner and exit code 1, as by the DOS
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

using testing_support::ChildRun;

// Without a terminal, with TERM unset and settings that would refuse the
// start: an answer that needs none of them.
ChildRun RunBare(const testing_support::TempDirectory& directory, const std::vector<std::string>& arguments) {
  testing_support::ChildOptions options;
  options.workingDirectory = directory.Path();
  options.environment = {
      {"TERM", std::nullopt}, {"TAFELINO_DATA", (directory / "fehlt").string()}, {"TAFELINO_CURRENCY", "EURO"}};
  return testing_support::RunChild(TAFELINO_BINARY, arguments, options);
}

TEST(CommandLineTest, VersionPrintsTheNameAndTheVersion) {
  const testing_support::TempDirectory directory;
  const ChildRun run = RunBare(directory, {"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "tafelino 1.1\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(directory.FileNames().empty());
}

TEST(CommandLineTest, HelpNamesTheDataDirectoryEachVariableAndTheExitCodes) {
  const testing_support::TempDirectory directory;
  const ChildRun run = RunBare(directory, {"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(directory.FileNames().empty());
  EXPECT_EQ(run.out.rfind("Usage: tafelino\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("the current directory, or the one TAFELINO_DATA names"), std::string::npos);
  for (const char* line :
       {"\n  TAFELINO_DATA ", "\n  TAFELINO_PRINTER ", "\n  TAFELINO_DRIVE_A ", "\n  TAFELINO_DRIVE_B ",
        "\n  TAFELINO_CURRENCY ", "\n  0 ", "\n  1 ", "\n  2, 100, 101, 103, 106, 201\n", "\n  3 ", "\n  128+n "}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << "no line" << line;
  }
  std::size_t start = 0;
  for (std::size_t end = run.out.find('\n'); end != std::string::npos; end = run.out.find('\n', start = end + 1)) {
    EXPECT_LE(end - start, 79u) << run.out.substr(start, end - start);
  }
}

// Near misses are parameters like any other.
TEST(CommandLineTest, EveryOtherParameterIsAnsweredWithTheBanner) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"-h"}, {"-v"}, {"--HELP"}, {"--version=1"}, {"--help", "--version"}, {"--version", "x"}, {"/?"}};
  for (const std::vector<std::string>& arguments : commandLines) {
    const testing_support::TempDirectory directory;
    testing_support::ChildOptions options;
    options.workingDirectory = directory.Path();
    const ChildRun run = testing_support::RunChild(TAFELINO_BINARY, arguments, options);
    EXPECT_EQ(run.exitCode, 1) << arguments.front();
    EXPECT_NE(run.out.find("TAFELINO.EXE  V 1.1 "), std::string::npos) << run.out;
    EXPECT_TRUE(directory.FileNames().empty());
  }
}

}  // namespace
}  // namespace e2e
