#pragma once

#include <filesystem>
#include <memory>

#include "host_shell/drive_copy.h"
#include "pc/command_processor.h"

namespace host_shell {

// The directories that stand for the floppy drives A: and B:.
struct DriveDirectories {
  std::filesystem::path driveA;
  std::filesystem::path driveB;
};

// TAFELINO_DRIVE_A and TAFELINO_DRIVE_B, or /media/floppy0 and
// /media/floppy1 when they are unset or empty.
DriveDirectories DriveDirectoriesFromEnvironment();

// Whether a drive's directory lies on the computer's own disk, beside the
// data (sourceDirectory): there it would be no backup.
using OnOwnDisk = bool (*)(const std::filesystem::path& drive, const std::filesystem::path& sourceDirectory);

// The host's command processor. It understands the one command the program
// gives it, "/C copy STEM*.* D:": the files of the data directory
// (sourceDirectory, DOS's current directory) whose names begin with STEM are
// copied into the drive's directory, one line per file, the cause of what
// failed and a closing count on the console, in the manner of the DOS copy
// command. The runs of one call are one whole (DriveCopy for each, put in
// place only when every copy of every run is ready), so that a backup whose
// second run fails leaves the first run's files on the drive as they were.
// A drive that is no directory, or one on the computer's own disk
// (onOwnDisk; by default the data's own file system), is not ready. The
// status is not 0 when anything failed (a drive not ready, a copy not
// written or not equal, an unknown command). It reads the backup's files
// from a drive and copies a backup back into the data directory
// (RestoreSet).
std::unique_ptr<pc::CommandProcessor> OpenHostCommandProcessor(DriveDirectories drives,
                                                               std::filesystem::path sourceDirectory,
                                                               OnOwnDisk onOwnDisk = OnSameFileSystem);

}  // namespace host_shell
