// The configuration files read from where they are and put into the
// process environment under what it already holds; a file that is there
// but cannot be read refuses, one that is not there is none.
#include "environment/configuration_loading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment/configuration_file.h"
#include "support/scoped_environment.h"
#include "support/temp_directory.h"

namespace {

using testing_support::ScopedEnvironmentVariable;

// Runs LoadConfiguration on real files in a temporary directory, then checks both the settings it
// returns and the process environment it changed. The fixture points HOME into that directory and
// unsets XDG_CONFIG_HOME and the settings' variables, so the configuration of whoever runs the
// tests stays out. A test scopes its variables and writes its files first, then loads, then asks
// Variable, which keeps unset (nullopt) apart from set but empty. The environment is shared by the
// whole process: what one load sets is still there for the next one.
std::optional<std::string> Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A home directory of the test's own with the user's and the system's
// configuration files in it, the settings' variables unset and the
// locating variables as the test sets them, all put back afterwards.
class ConfigurationLoading : public ::testing::Test {
 protected:
  ConfigurationLoading() {
    // The variables are scoped even when a test does not set them itself, because
    // LoadConfiguration does.
    for (const std::string_view name : environment::kSettingNames) Scope(std::string(name), std::nullopt);
    Scope("HOME", home().string());
    Scope("XDG_CONFIG_HOME", std::nullopt);
  }

  std::filesystem::path home() const { return directory / "home"; }
  std::filesystem::path systemFile() const { return directory / "etc" / "tafelino.conf"; }
  std::filesystem::path homeFile() const { return home() / ".config" / "tafelino" / "tafelino.conf"; }

  // The scopes are held by pointer, so a growing vector moves pointers and leaves the live scopes
  // alone.
  void Scope(const std::string& name, const std::optional<std::string>& value) {
    scoped.push_back(std::make_unique<ScopedEnvironmentVariable>(name, value));
  }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // text is in the file before a load reads it.
    std::ofstream(file) << text;
  }

  // Returns the refusal's message, or "accepted", which no expected message equals. Other
  // exceptions pass through and fail the test.
  std::string RefusalOfLoading() const {
    try {
      environment::LoadConfiguration(systemFile());
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "accepted";
  }

  // Declared before scoped and therefore destroyed after it: the scopes end while the directory
  // that HOME named still exists.
  testing_support::TempDirectory directory;
  std::vector<std::unique_ptr<ScopedEnvironmentVariable>> scoped;
};

TEST_F(ConfigurationLoading, PutsTheFilesSettingsUnderTheEnvironmentsIntoIt) {
  Scope("TAFELINO_DATA", "/env");
  Scope("TAFELINO_DRIVE_B", "");
  Write(homeFile(), "TAFELINO_DATA=/user\nTAFELINO_PRINTER=cups:\nTAFELINO_DRIVE_B=/user/b\n");
  Write(systemFile(), "TAFELINO_PRINTER=pdf:/sys\nTAFELINO_CURRENCY=EUR\nTAFELINO_DATA=/sys\n");
  const environment::Configuration settings = environment::LoadConfiguration(systemFile());
  EXPECT_EQ(Variable("TAFELINO_DATA"), "/env");
  EXPECT_EQ(Variable("TAFELINO_DRIVE_B"), "");  // set in the environment, though empty
  EXPECT_EQ(Variable("TAFELINO_PRINTER"), "cups:");
  EXPECT_EQ(Variable("TAFELINO_CURRENCY"), "EUR");
  EXPECT_EQ(Variable("TAFELINO_DRIVE_A"), std::nullopt);
  EXPECT_EQ(settings.at("TAFELINO_PRINTER").file, homeFile().string());
  // The line counts within the user's file, where TAFELINO_PRINTER is second; in the system's file
  // it is first.
  EXPECT_EQ(settings.at("TAFELINO_PRINTER").line, 2);
  EXPECT_EQ(settings.at("TAFELINO_CURRENCY").file, systemFile().string());
  // Both files give TAFELINO_DATA too, but the environment's value won, and its file name is
  // empty.
  EXPECT_EQ(settings.at("TAFELINO_DATA").file, "");
}

TEST_F(ConfigurationLoading, FindsTheUsersFileInXdgConfigHomeWhenThatIsAbsolute) {
  const std::filesystem::path configHome = directory / "konfig";
  Write(configHome / "tafelino" / "tafelino.conf", "TAFELINO_DATA=/xdg\n");
  Write(homeFile(), "TAFELINO_DATA=/home\n");
  // The absolute path is used; the relative "konfig" is ignored and the file below HOME is read
  // instead.
  for (const auto& [setting, data] :
       {std::pair{configHome.string(), "/xdg"}, std::pair{std::string("konfig"), "/home"}}) {
    const ScopedEnvironmentVariable configHomeSetting("XDG_CONFIG_HOME", setting);
    // Undoes at the end of the round what the load set. Otherwise /xdg from the first round would
    // count as the environment's value in the second and win over /home.
    const ScopedEnvironmentVariable unset("TAFELINO_DATA", std::nullopt);
    environment::LoadConfiguration(systemFile());
    EXPECT_EQ(Variable("TAFELINO_DATA"), data) << "XDG_CONFIG_HOME=" << setting;
  }
}

TEST_F(ConfigurationLoading, MissingFilesSetNothing) {
  EXPECT_TRUE(environment::LoadConfiguration(systemFile()).empty());
  // With a file named etc, looking up etc/tafelino.conf fails because a part of the path is not a
  // directory, a different error from a missing entry. It must count as no file as well.
  Write(directory / "etc", "a file where a directory would be");
  EXPECT_TRUE(environment::LoadConfiguration(systemFile()).empty());
  for (const std::string_view name : environment::kSettingNames) EXPECT_EQ(Variable(std::string(name)), std::nullopt);
}

TEST_F(ConfigurationLoading, ABadLineSetsNothingFromEitherFile) {
  Write(systemFile(), "TAFELINO_CURRENCY=EUR\n");
  Write(homeFile(), "TAFELINO_DATA=/user\n\nTAFELINO_DRUCKER=cups:\n");
  EXPECT_EQ(RefusalOfLoading(), homeFile().string() + ":3: unknown setting TAFELINO_DRUCKER");
  EXPECT_EQ(Variable("TAFELINO_DATA"), std::nullopt);
  EXPECT_EQ(Variable("TAFELINO_CURRENCY"), std::nullopt);
}

TEST_F(ConfigurationLoading, AFileThatCannotBeReadRefusesNamingIt) {
  std::filesystem::create_directories(systemFile());
  EXPECT_EQ(RefusalOfLoading(), systemFile().string() + ": cannot be read: not a regular file");
  // mkfifo fails on a path that exists, so the directory has to go first.
  std::filesystem::remove(systemFile());
  // A FIFO would hold up a start that waited for a writer.
  ASSERT_EQ(::mkfifo(systemFile().c_str(), 0600), 0);
  EXPECT_EQ(RefusalOfLoading(), systemFile().string() + ": cannot be read: not a regular file");
}

TEST_F(ConfigurationLoading, AFileBelowADirectoryThatCannotBeSearchedRefuses) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write(homeFile(), "TAFELINO_DATA=/user\n");
  std::filesystem::permissions(homeFile().parent_path(), std::filesystem::perms::none);
  EXPECT_EQ(RefusalOfLoading(), homeFile().string() + ": cannot be read: Permission denied");
  // Gives the permissions back so that the temporary directory can be cleared. The check above is
  // an EXPECT, which lets the test go on to this line when it fails.
  std::filesystem::permissions(homeFile().parent_path(), std::filesystem::perms::owner_all);
}

}  // namespace
