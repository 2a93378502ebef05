// tafelino-export COMMAND ARGUMENTS: the data set of the data directory, as
// the program finds it, published beside the running program without
// disturbing it: read in one consistent snapshot and never written; each
// output appears whole or not at all. The exit codes are ExitCode's; every
// failure ends with one line on stderr. --help and --version answer alone,
// before anything is read.
#include <exception>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "environment/configuration_file.h"
#include "environment/configuration_loading.h"
#include "environment/configuration_location.h"
#include "environment/currency_setting.h"
#include "environment/data_directory_setting.h"
#include "environment/standard_options.h"
#include "export_commands.h"

namespace {

// Put by Refuse before every message, so the messages themselves come without it.
constexpr std::string_view kProgram = "tafelino-export";
constexpr std::string_view kUsage =
    "Usage: tafelino-export csv FILE\n"
    "       tafelino-export pdf CARD FILE\n"
    "       tafelino-export html DIR\n"
    "       tafelino-export aushang GROUPS FILE\n"
    "       tafelino-export --help | --version\n"
    "\n"
    "Publishes the data set of tafelino's data directory (TAFELINO_DATA, the\n"
    "configuration file, else the current directory) while the program may be\n"
    "running, without changing anything there:\n"
    "  csv      the price list as a table (UTF-8, ';', decimal comma)\n"
    "  pdf      a menu card (CARD 1-99) or the daily card (0) typeset as a PDF\n"
    "  html     the web menu of the printed cards into DIR\n"
    "  aushang  the entrance price list of the groups (GROUPS: 1,4,12) as a PDF\n"
    "An output appears whole or not at all; an existing one is replaced.\n"
    "pdf, html and aushang are not yet part of this version.\n"
    "\n"
    "Exit codes:\n"
    "  0  written; the path is printed on stdout\n"
    "  1  a wrong command line\n"
    "  2  no data set, one that cannot be read, or a setting that cannot be used\n"
    "  3  the data set was being changed during every read; try again\n"
    "  4  the output could not be written\n"
    "  5  no such card or group\n"
    "\n"
    "See tafelino-export(1).\n";
// Joined from adjacent literals, so TAFELINO_VERSION must be a macro for a string literal.
constexpr std::string_view kVersionLine = "tafelino-export " TAFELINO_VERSION "\n";

// The enumerator becomes the process's exit code; returning it lets a caller print and leave in
// one statement.
int Refuse(tools::ExitCode code, const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return code;
}

// The name must match exactly, case included. The result points into the static table, or is null
// for an unknown name.
const tools::Subcommand* FindSubcommand(std::string_view name) {
  for (const tools::Subcommand& subcommand : tools::Subcommands()) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

// The settings as the program reads them: the configuration files' put
// into the environment first.
tools::ExportSettings ReadSettings() {
  // Has to run before the two readers below, which look only at the environment. The result is
  // kept to tell where a refused value came from.
  const environment::Configuration configuration =
      environment::LoadConfiguration(environment::kSystemConfigurationFile);
  try {
    // Braces evaluate from left to right: with both settings unusable, the message is about the
    // data directory.
    return {environment::DataDirectoryFromEnvironment(), environment::CurrencyFromEnvironment()};
  } catch (const std::invalid_argument& error) {
    // Thrown again as the same type, which Export turns into exit code 2.
    throw std::invalid_argument(environment::WithOrigin(error.what(), configuration));
  }
}

int Export(const tools::Subcommand& subcommand, std::span<const char* const> arguments) {
  // Declared outside the try block, so that the handler for bad settings does not also cover the
  // subcommand's run.
  tools::ExportSettings settings;
  try {
    settings = ReadSettings();
  } catch (const std::invalid_argument& error) {
    return Refuse(tools::kDataSetUnreadable, error.what());
  }
  try {
    // The path is printed only once run has returned; when it throws, stdout stays empty and a
    // script reads no path.
    std::cout << subcommand.run(settings, arguments) << "\n";
    return tools::kWritten;
  } catch (const tools::ExportFailure& failure) {
    return Refuse(failure.Code(), failure.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments = environment::CommandLineParameters(argc, argv);
  // Comes before the search for a subcommand, where --help would be an unknown name.
  if (const auto answer = environment::StandardOptionAnswer(arguments, kUsage, kVersionLine)) {
    std::cout << *answer;
    return tools::kWritten;
  }
  const tools::Subcommand* subcommand = arguments.empty() ? nullptr : FindSubcommand(arguments[0]);
  // The name itself counts as one: "pdf 3 card.pdf" has three arguments for a count of 2. The null
  // test must stay first, since the count is read through the pointer.
  if (subcommand == nullptr || arguments.size() != subcommand->argumentCount + 1) {
    return Refuse(tools::kUsage, "usage: tafelino-export csv FILE | pdf CARD FILE | html DIR | aushang GROUPS FILE");
  }
  try {
    // Drops the name, so that a subcommand finds its own first argument at index 0.
    return Export(*subcommand, arguments.subspan(1));
  } catch (const std::exception& error) {
    return Refuse(tools::kDataSetUnreadable, error.what());
  }
}
