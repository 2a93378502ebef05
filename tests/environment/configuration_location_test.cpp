// Where the user's configuration file is: in XDG_CONFIG_HOME when that is
// usable, otherwise below the home directory, or nowhere.
#include "environment/configuration_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the path that UserConfigurationFile derives from the two locating values, which are
// passed as arguments, so no variable has to be set. In a LocationCase nullopt means unset for the
// inputs and no file at all for the result.
struct LocationCase {
  const char* name;
  std::optional<std::string> configHome;
  std::optional<std::string> home;
  std::optional<std::string> file;
};

class UserConfigurationFileTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(UserConfigurationFileTest, FollowsTheXdgBaseDirectories) {
  const LocationCase& c = GetParam();
  const auto file = environment::UserConfigurationFile(c.configHome, c.home);
  // Both sides become optional strings, so a missing path is compared as missing and not as an
  // empty text.
  EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, c.file);
}

// Empty and relative config homes are treated like an unset one. In HomeRelative the fallback is
// relative too, which leaves no location.
INSTANTIATE_TEST_SUITE_P(
    Locations, UserConfigurationFileTest,
    ::testing::Values(
        LocationCase{"ConfigHomeSet", "/srv/konfig", "/home/wirt", "/srv/konfig/tafelino/tafelino.conf"},
        LocationCase{"ConfigHomeUnset", std::nullopt, "/home/wirt", "/home/wirt/.config/tafelino/tafelino.conf"},
        LocationCase{"ConfigHomeEmpty", "", "/home/wirt", "/home/wirt/.config/tafelino/tafelino.conf"},
        LocationCase{"ConfigHomeRelative", "konfig", "/home/wirt", "/home/wirt/.config/tafelino/tafelino.conf"},
        LocationCase{"ConfigHomeSetWithoutHome", "/srv/konfig", std::nullopt, "/srv/konfig/tafelino/tafelino.conf"},
        LocationCase{"NoHome", std::nullopt, std::nullopt, std::nullopt},
        LocationCase{"HomeRelative", "konfig", "wirt", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
