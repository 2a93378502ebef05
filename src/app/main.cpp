// The entry point: builds the terminal host and runs the program on it in
// the current directory, which holds (or shall hold) the data files.
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/currency_setting.h"
#include "platform/host_command_processor.h"
#include "platform/printers/host_printer.h"
#include "platform/terminal/terminal_host.h"
#include "store/run_time_error.h"

// Exit code for a start refused before the program runs.
constexpr int kRefusedStart = 1;

int main(int argc, char** /*argv*/) {
  std::unique_ptr<platform::PrinterPort> printer;
  std::string currency;
  try {
    printer = platform::OpenHostPrinter(".");
    currency = platform::CurrencyFromEnvironment();
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "tafelino: %s\n", error.what());
    return kRefusedStart;
  }
  const auto commandProcessor = platform::OpenHostCommandProcessor(platform::DriveDirectoriesFromEnvironment());
  platform::terminal::TerminalHost host(*printer, *commandProcessor);
  host.InstallSignalHandlers();
  try {
    const app::RunResult result = app::RunProgram(host.machine(), argc - 1, ".", currency);
    host.Shutdown(result.keepScreenText);
    return result.exitCode;
  } catch (const store::RunTimeError& error) {
    host.Shutdown(false);
    std::fprintf(stderr, "%s\n", error.Report().c_str());
    return error.ErrorCode();
  } catch (const std::exception& error) {
    host.Shutdown(false);
    std::fprintf(stderr, "tafelino: internal error: %s\n", error.what());
    return 3;
  }
}
