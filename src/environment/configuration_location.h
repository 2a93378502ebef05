#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace environment {

// The system's configuration file, below the user's.
inline constexpr const char* kSystemConfigurationFile = "/etc/tafelino.conf";

// The user's configuration file, as the XDG base directories place it:
// tafelino/tafelino.conf in XDG_CONFIG_HOME when that is an absolute path,
// otherwise in .config of the home directory. None when the home
// directory is not an absolute path either (unset, empty, relative).
std::optional<std::filesystem::path> UserConfigurationFile(std::optional<std::string_view> configHome,
                                                           std::optional<std::string_view> home);

}  // namespace environment
