// Reading TAFELINO_DATA: the directory it names, and the settings that
// refuse the start, each with its message and nothing created.
#include "environment/data_directory_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/scoped_environment.h"
#include "support/temp_directory.h"

namespace {

using environment::DataDirectoryFromEnvironment;
using environment::ParseDataDirectory;
using testing_support::TempDirectory;

// Checks which directory a setting leads to, through ParseDataDirectory with a given text and
// through DataDirectoryFromEnvironment with TAFELINO_DATA scoped. Whether a setting is accepted
// depends on what is on the disk, so the later tests each work in a fresh TempDirectory. An
// accepted path comes back as it was named; a refused one throws std::invalid_argument with the
// message in the table.
TEST(DataDirectorySetting, UnsetOrEmptyIsTheCurrentDirectory) {
  EXPECT_EQ(ParseDataDirectory(std::nullopt), ".");
  EXPECT_EQ(ParseDataDirectory(""), ".");
  const testing_support::ScopedEnvironmentVariable unset("TAFELINO_DATA", std::nullopt);
  EXPECT_EQ(DataDirectoryFromEnvironment(), ".");
}

TEST(DataDirectorySetting, AnExistingDirectoryIsTakenAsItIsNamed) {
  const TempDirectory dir;
  std::filesystem::create_directory(dir / "daten");
  std::filesystem::create_directory_symlink(dir / "daten", dir / "verweis");
  for (const std::string name : {"daten", "verweis"}) {
    const testing_support::ScopedEnvironmentVariable setting("TAFELINO_DATA", (dir / name).string());
    // For the symbolic link the result is the link's own path, dir/verweis, and not the target
    // dir/daten.
    EXPECT_EQ(DataDirectoryFromEnvironment(), dir / name);
  }
}

struct RefusedCase {
  const char* name;
  std::string entry;  // in a fresh directory: "" nothing, "datei" a file
  std::string message;
};

class DataDirectoryRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DataDirectoryRefused, NamesTheVariableAndCreatesNothing) {
  const TempDirectory dir;
  dir.Write("datei", "x");
  const std::filesystem::path setting = dir / GetParam().entry;
  try {
    ParseDataDirectory(setting.string());
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
  // The file written above must still be the only entry: a refusal may not create the missing
  // directory or its parents.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"datei"});
}

// A file named directly is "not a directory", but a path that leads through a file gets the same
// message as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Settings, DataDirectoryRefused,
    ::testing::Values(RefusedCase{"Missing", "daten", "TAFELINO_DATA: no such directory"},
                      RefusedCase{"MissingParent", "fehlt/daten", "TAFELINO_DATA: no such directory"},
                      RefusedCase{"AFile", "datei", "TAFELINO_DATA: not a directory"},
                      RefusedCase{"BelowAFile", "datei/daten", "TAFELINO_DATA: no such directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
