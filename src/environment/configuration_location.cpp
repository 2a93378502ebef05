/*
 * Builds the path of the user's configuration file from the two directories given, without looking
 * whether it exists.
 */
#include "environment/configuration_location.h"

namespace environment {

namespace {

constexpr const char* kRelativeFile = "tafelino/tafelino.conf";

std::optional<std::filesystem::path> Absolute(std::optional<std::string_view> directory) {
  // The test for empty comes before front, which needs a character.
  if (!directory || directory->empty() || directory->front() != '/') return std::nullopt;
  return std::filesystem::path(*directory);
}

}  // namespace

std::optional<std::filesystem::path> UserConfigurationFile(std::optional<std::string_view> configHome,
                                                           std::optional<std::string_view> home) {
  // A relative configHome is passed over, not refused.
  if (const auto directory = Absolute(configHome)) return *directory / kRelativeFile;
  if (const auto directory = Absolute(home)) return *directory / ".config" / kRelativeFile;
  return std::nullopt;
}

}  // namespace environment
