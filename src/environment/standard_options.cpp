/*
 * Separates the parameters from the program's name and picks the answer to a lone help or version
 * option.
 */
#include "environment/standard_options.h"

namespace environment {

std::span<const char* const> CommandLineParameters(int argc, const char* const* argv) {
  // With argc 0, argc - 1 would be -1, a huge length once cast.
  if (argc < 1) return {};
  return {argv + 1, static_cast<std::size_t>(argc - 1)};
}

std::optional<std::string_view> StandardOptionAnswer(std::span<const char* const> arguments, std::string_view usage,
                                                     std::string_view versionLine) {
  if (arguments.size() != 1) return std::nullopt;
  const std::string_view option = arguments.front();
  if (option == "--help") return usage;
  if (option == "--version") return versionLine;
  return std::nullopt;
}

}  // namespace environment
