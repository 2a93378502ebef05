#include "environment/standard_options.h"

namespace environment {

std::optional<std::string_view> StandardOptionAnswer(std::span<const char* const> arguments, std::string_view usage,
                                                     std::string_view versionLine) {
  if (arguments.size() != 1) return std::nullopt;
  const std::string_view option = arguments.front();
  if (option == "--help") return usage;
  if (option == "--version") return versionLine;
  return std::nullopt;
}

}  // namespace environment
