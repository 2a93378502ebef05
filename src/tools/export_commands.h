#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

// The exit codes of tafelino-export.
enum ExitCode : int {
  kWritten = 0,            // the output is written; its path is on stdout
  kUsage = 1,              // a wrong command line
  kDataSetUnreadable = 2,  // no data set, or one that cannot be read, or a setting that cannot be used
  kDataSetChanging = 3,    // the running program changed the data set during every read
  kNotWritten = 4,         // the output could not be written
  kNotFound = 5,           // no such card or group
};

// What ends an export without output: the exit code and the message's
// one line, without the program's name.
class ExportFailure : public std::runtime_error {
 public:
  ExportFailure(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ExitCode Code() const { return code_; }

 private:
  ExitCode code_;
};

// What the environment and the configuration files set, as the program
// reads it.
struct ExportSettings {
  std::filesystem::path dataDirectory;
  std::optional<std::string> configuredCurrency;  // nothing: TAFELINO_CURRENCY is unset
};

// One subcommand: its name, how many arguments follow it, and what it does
// with them, which returns the path written or throws ExportFailure.
struct Subcommand {
  std::string_view name;
  std::size_t argumentCount;
  std::string (*run)(const ExportSettings& settings, std::span<const char* const> arguments);
};

std::span<const Subcommand> Subcommands();

}  // namespace tools
