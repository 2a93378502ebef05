#pragma once

#include <filesystem>

#include "platform/machine.h"

namespace app {

struct RunResult {
  int exitCode = 0;
  // The program ended with a message on the screen that must stay readable
  // (the banner, the version message, a refused second start).
  bool keepScreenText = false;
};

// One run of the program on a machine: start-up, the main menu until the
// user confirms the exit, shutdown. argumentCount is the number of
// command-line parameters. A hang-up or termination signal (reported by the
// machine as TerminationRequested) saves the data and ends with 128 + the
// signal's number. Failed file operations throw store::RunTimeError.
RunResult RunProgram(platform::Machine& machine, int argumentCount, const std::filesystem::path& dataDirectory);

}  // namespace app
