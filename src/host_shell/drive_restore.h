#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "pc/text_console.h"

namespace host_shell {

// The folder beside the data that keeps the set a restore replaced:
// this, then the date and time of the restore ("2027-01-04-1130").
inline constexpr std::string_view kKeptSetPrefix = "tafelino-vorher-";

// A backup copied back from a drive into the data directory, all or none.
// The files of the data directory whose names begin with one of stems are
// first copied into a new dated folder beside them; then every file of the
// drive whose name begins with a stem (whatever the case of either) is
// copied in (DriveCopy: under the name the data directory has for it, or
// its name in lower case). When a copy cannot be made ready, nothing is
// replaced; when a rename fails, the files renamed before it are put back
// from the kept folder. A restore that leaves the data directory as it was
// removes the kept folder again. Lists each file, what failed, the count
// and the kept folder on the console. True when every file was copied.
// Pre: no other process changes the data directory (the program holds its
// lock, its record files are closed).
bool RestoreSet(pc::TextConsole& console, const std::filesystem::path& drive,
                const std::filesystem::path& dataDirectory, std::span<const std::string_view> stems);

}  // namespace host_shell
