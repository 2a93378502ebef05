#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace environment {

// The directory that holds, or shall hold, the data files, as the setting
// TAFELINO_DATA names it: unset or empty, the current directory ("."). The
// printer file lpt1.prn and the backup's files are found there as well.
// Throws std::invalid_argument, with a text for the user that names the
// variable, for a setting that names no existing directory; nothing is
// created.
std::filesystem::path ParseDataDirectory(std::optional<std::string_view> setting);

// ParseDataDirectory of the environment's TAFELINO_DATA.
std::filesystem::path DataDirectoryFromEnvironment();

}  // namespace environment
