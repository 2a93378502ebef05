#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace base {

// A new folder in the directory, named the prefix and the local date and
// time ("tafelino-vorher-2027-01-04-1130"), with "-2", "-3", ... after it
// when one of the same minute is there. Nothing, with errno set, when none
// can be made (EEXIST once 99 of one minute are there).
std::optional<std::filesystem::path> MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix);

}  // namespace base
