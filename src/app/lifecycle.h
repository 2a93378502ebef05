#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "pc/machine.h"

namespace app {

struct RunResult {
  int exitCode = 0;
  // The program ended with a message on the screen that must stay readable
  // (the banner, the version message, a refused second start).
  bool keepScreenText = false;
};

// One run of the program on a machine: start-up, the main menu until the
// user confirms the exit, shutdown. argumentCount is the number of
// command-line parameters; configuredCurrency is the currency
// TAFELINO_CURRENCY names (1 to 3 printable CP437 characters), nothing when
// it is unset. The prices are written with the data set's own currency once
// it holds one, and a configured currency that contradicts it refuses the
// start; otherwise with the configured currency, DM when unset. A hang-up or termination signal, or the
// user's end at the size notice (reported by the machine as
// TerminationRequested), saves the data and ends with the request's exit
// code. Failed file operations throw store::RunTimeError.
RunResult RunProgram(pc::Machine& machine, int argumentCount, const std::filesystem::path& dataDirectory,
                     std::optional<std::string> configuredCurrency = std::nullopt);

}  // namespace app
