#pragma once

#include <filesystem>
#include <memory>

#include "platform/command_processor.h"

namespace platform {

// The directories that stand for the floppy drives A: and B:.
struct DriveDirectories {
  std::filesystem::path driveA;
  std::filesystem::path driveB;
};

// TAFELINO_DRIVE_A and TAFELINO_DRIVE_B, or /media/floppy0 and
// /media/floppy1 when they are unset or empty.
DriveDirectories DriveDirectoriesFromEnvironment();

// The host's command processor. It understands the one command the program
// gives it, "/C copy STEM*.* D:": the files of the current directory
// (sourceDirectory) whose names begin with STEM are copied into the drive's
// directory, one line per file and a closing count on the console, in the
// manner of the DOS copy command; each copy is read back and compared
// before it counts. The status is not 0 when anything failed (a missing
// drive directory, a copy not written or not equal, an unknown command).
std::unique_ptr<CommandProcessor> OpenHostCommandProcessor(DriveDirectories drives,
                                                           std::filesystem::path sourceDirectory = ".");

}  // namespace platform
