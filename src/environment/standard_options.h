#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace environment {

// The two options each program of the package answers before it does
// anything else, each alone on the command line: --help with the usage,
// --version with the version line. Pure: the answer for standard output,
// or nothing for every other command line (the program's own). arguments
// are the parameters, without the program's name.
std::optional<std::string_view> StandardOptionAnswer(std::span<const char* const> arguments, std::string_view usage,
                                                     std::string_view versionLine);

}  // namespace environment
