#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace store {

// The bytes of a file, or nothing when it does not exist. Any other failure,
// a directory in its place included, throws RunTimeError (100) with the name.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path, const std::string& name);

}  // namespace store
