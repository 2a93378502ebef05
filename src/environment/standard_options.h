#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace environment {

// The parameters of main's command line, without the program's name: none
// for an argument vector that holds not even the name (argc 0, which
// execve allows and older kernels pass on).
std::span<const char* const> CommandLineParameters(int argc, const char* const* argv);

// The two options each program of the package answers before it does
// anything else, each alone on the command line: --help with the usage,
// --version with the version line. Pure: the answer for standard output,
// or nothing for every other command line (the program's own). arguments
// are the parameters, without the program's name.
std::optional<std::string_view> StandardOptionAnswer(std::span<const char* const> arguments, std::string_view usage,
                                                     std::string_view versionLine);

}  // namespace environment
