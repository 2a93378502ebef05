/*
 * Turns the data directory setting into a path, checked against the file system at the time of the
 * call. The environment reader only tells an unset variable from a set one and leaves the rest to
 * ParseDataDirectory.
 */
#include "environment/data_directory_setting.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace environment {

namespace {

constexpr const char* kVariable = "TAFELINO_DATA";

// The value is never repeated: it may hold bytes that a terminal takes for
// commands.
[[noreturn]] void Refuse(const std::string& whatIsWrong) {
  throw std::invalid_argument(std::string(kVariable) + ": " + whatIsWrong);
}

}  // namespace

std::filesystem::path ParseDataDirectory(std::optional<std::string_view> setting) {
  if (!setting || setting->empty()) return ".";
  const std::filesystem::path directory(*setting);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(directory, error);
  // Tested before error, which may be set for a missing path as well.
  if (status.type() == std::filesystem::file_type::not_found) Refuse("no such directory");
  if (error) Refuse(error.message());
  // status follows symbolic links, so a link to a directory passes.
  if (!std::filesystem::is_directory(status)) Refuse("not a directory");
  return directory;
}

std::filesystem::path DataDirectoryFromEnvironment() {
  const char* setting = std::getenv(kVariable);
  return ParseDataDirectory(setting != nullptr ? std::optional<std::string_view>(setting) : std::nullopt);
}

}  // namespace environment
