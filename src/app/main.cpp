// The entry point: builds the terminal host and runs the program on it in
// the data directory, which holds (or shall hold) the data files: the
// current directory, or the one TAFELINO_DATA names. The configuration
// files' settings are put into the environment first, so that everything
// that reads a setting reads it from there.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/lifecycle.h"
#include "environment/configuration_file.h"
#include "environment/configuration_loading.h"
#include "environment/configuration_location.h"
#include "environment/currency_setting.h"
#include "environment/data_directory_setting.h"
#include "environment/standard_options.h"
#include "host_printers/host_printer.h"
#include "host_shell/host_command_processor.h"
#include "host_terminal/terminal_host.h"
#include "store/run_time_error.h"
#include "store/tables.h"

// The package's version is the program's: the one its data files carry.
static_assert(store::kProgramVersion == TAFELINO_VERSION " ");
constexpr std::string_view kVersionLine = "tafelino " TAFELINO_VERSION "\n";

namespace {

// Exit code for a start refused before the program runs.
constexpr int kRefusedStart = 1;
// Exit code for a failure of the host the program cannot go on after (the
// terminal could not be set up after all, memory ran out).
constexpr int kHostFailure = 3;

// What the environment sets for the run. Reading it throws
// std::invalid_argument for a setting that cannot be used.
struct Settings {
  std::filesystem::path dataDirectory;
  std::unique_ptr<pc::PrinterPort> printer;
  std::optional<std::string> currency;  // nothing: TAFELINO_CURRENCY is unset
};

Settings ReadSettings() {
  Settings settings;
  settings.dataDirectory = environment::DataDirectoryFromEnvironment();
  settings.printer = host_printers::OpenHostPrinter(settings.dataDirectory);
  settings.currency = environment::CurrencyFromEnvironment();
  return settings;
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "tafelino: %s\n", message.c_str());
  return kRefusedStart;
}

int RunOnHost(host_terminal::TerminalHost& host, int argumentCount, const Settings& settings) {
  try {
    const app::RunResult result =
        app::RunProgram(host.machine(), argumentCount, settings.dataDirectory, settings.currency);
    host.Shutdown(result.keepScreenText);
    return result.exitCode;
  } catch (const store::RunTimeError& error) {
    host.Shutdown(false);
    std::fprintf(stderr, "%s\n", error.Report().c_str());
    return error.ErrorCode();
  } catch (const std::exception& error) {
    host.Shutdown(false);
    std::fprintf(stderr, "tafelino: %s\n", error.what());
    return kHostFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments = environment::CommandLineParameters(argc, argv);
  if (const auto answer = environment::StandardOptionAnswer(arguments, app::Usage(), kVersionLine)) {
    std::fwrite(answer->data(), 1, answer->size(), stdout);
    return 0;
  }
  environment::Configuration configuration;
  try {
    configuration = environment::LoadConfiguration(environment::kSystemConfigurationFile);
  } catch (const std::invalid_argument& error) {
    return Refuse(error.what());
  }
  Settings settings;
  try {
    settings = ReadSettings();
  } catch (const std::invalid_argument& error) {
    return Refuse(environment::WithOrigin(error.what(), configuration));
  }
  const auto commandProcessor =
      host_shell::OpenHostCommandProcessor(host_shell::DriveDirectoriesFromEnvironment(), settings.dataDirectory);
  host_terminal::TerminalHost host(*settings.printer, *commandProcessor);
  // A parameter is answered with the banner, which needs no screen.
  if (arguments.empty()) {
    if (const std::optional<std::string> refusal = host.ScreenRefusal()) return Refuse(*refusal);
  }
  host.InstallSignalHandlers();
  return RunOnHost(host, static_cast<int>(arguments.size()), settings);
}
