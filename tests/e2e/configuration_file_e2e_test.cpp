// The real program with a configuration file of the user's: the desktop
// entry's start in the home directory finds the data directory the file
// names; a bad line, or a value there the program cannot use, refuses the
// start with the file and the line; --help still answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

// A home directory with the data directory in it, and the configuration
// file where the user writes it.
class ConfigurationFileTest : public ::testing::Test {
 protected:
  ConfigurationFileTest() { std::filesystem::create_directories(data()); }

  std::filesystem::path home() const { return directory / "home"; }
  std::filesystem::path data() const { return home() / "tafelino-daten"; }
  std::filesystem::path file() const { return home() / ".config" / "tafelino" / "tafelino.conf"; }

  void WriteFile(const std::string& text) const {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }

  // HOME set, XDG_CONFIG_HOME unset: the file in ~/.config, as on most desktops.
  std::vector<std::pair<std::string, std::optional<std::string>>> Environment() const {
    return {{"HOME", home().string()}, {"XDG_CONFIG_HOME", std::nullopt}, {"TAFELINO_DATA", std::nullopt}};
  }

  testing_support::ChildRun RunWithoutTerminal(const std::vector<std::string>& arguments = {}) const {
    testing_support::ChildOptions options;
    options.workingDirectory = home();
    options.environment = Environment();
    return testing_support::RunChild(TAFELINO_BINARY, arguments, options);
  }

  testing_support::TempDirectory directory;
};

TEST_F(ConfigurationFileTest, StartedInTheHomeDirectoryTheProgramWorksInTheDataDirectoryTheFileNames) {
  WriteFile("# Tafelino\nTAFELINO_DATA=" + data().string() + "\n");
  PtyOptions options;
  options.workingDirectory = home();
  options.environment = Environment();
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  for (const char* name : {"speisen1.dat", "speisen2.dat", "speisen3.dat", "tafelino.dru", "tafelino.set"}) {
    EXPECT_TRUE(std::filesystem::exists(data() / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(home() / name)) << name;
  }
}

struct RefusalCase {
  const char* name;
  std::string text;     // the file's, with @DATA@ for the data directory's path
  std::string message;  // after "tafelino: ", with @FILE@ for the file's path
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::string Replaced(std::string text, const std::string& word, const std::string& by) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size())) {
    text.replace(at, word.size(), by);
  }
  return text;
}

class ConfigurationRefusalTest : public ConfigurationFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConfigurationRefusalTest, NamesTheFileAndTheLineAndWritesNothing) {
  WriteFile(Replaced(GetParam().text, "@DATA@", data().string()));
  const testing_support::ChildRun run = RunWithoutTerminal();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "tafelino: " + Replaced(GetParam().message, "@FILE@", file().string()) + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(data()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationRefusalTest,
    ::testing::Values(RefusalCase{"UnknownName", "# Tafelino\nTAFELINO_DATA=@DATA@\nTAFELINO_DRUCKER=cups:\n",
                                  "@FILE@:3: unknown setting TAFELINO_DRUCKER"},
                      RefusalCase{"NoEquals", "TAFELINO_DATA @DATA@\n", "@FILE@:1: expected NAME=value"},
                      // '~' is not expanded: the directory "~" below the working directory does not exist.
                      RefusalCase{"ValueTheProgramCannotUse", "\nTAFELINO_DATA=~/tafelino-daten\n",
                                  "TAFELINO_DATA: no such directory (from @FILE@:2)"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ConfigurationFileTest, HelpAndVersionAnswerBeforeABrokenFileIsRead) {
  WriteFile("TAFELINO_DRUCKER=cups:\n");
  const testing_support::ChildRun version = RunWithoutTerminal({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "tafelino 1.1\n");
  const testing_support::ChildRun help = RunWithoutTerminal({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: tafelino\n", 0), 0u) << help.out;
  EXPECT_EQ(version.err + help.err, "");
}

}  // namespace
}  // namespace e2e
