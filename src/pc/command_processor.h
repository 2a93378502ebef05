#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "pc/text_console.h"

namespace pc {

// The DOS command processor run as a child process: the program waits for
// its end; what it prints appears on the program's console. Every file that
// goes between the data directory and a floppy drive goes through it: the
// backup's copies, the backup's header read from the drive, and the copy
// back of a backup.
class CommandProcessor {
 public:
  virtual ~CommandProcessor() = default;

  // programFile: the command processor's file (a DOS path such as
  // "c:\command.com"); commandLines: such as "/C copy speisen*.* A:", one
  // run each, one after the other. The runs are one whole: what they copy
  // is put in place only when every run did all it was asked, so that a
  // run that fails leaves what the runs before it would have replaced as it
  // was. Their lines appear in the order of the runs, each run's closing
  // count telling what was put in place. Returns 0 when everything the runs
  // were asked to do was done.
  virtual int Run(TextConsole& console, std::string_view programFile, std::span<const std::string> commandLines) = 0;

  // A file of a drive's current directory, found whatever the case of its
  // name, with the day of its last change (the day it was copied there).
  struct DriveFile {
    std::string bytes;
    DosDate changed;
  };
  // drive: 'A' or 'B'. Nothing when the drive or the file cannot be read.
  virtual std::optional<DriveFile> ReadFromDrive(char drive, std::string_view name) = 0;

  // Copies every file of the drive whose name begins with one of stems
  // (whatever the case of either) into the data directory, all or none,
  // each under the name the data directory has for it or its name in lower
  // case; the files of the data directory that begin with a stem are kept
  // first in a dated folder beside them, and those the drive lacks are
  // removed, so that the data directory holds the drive's set alone. Lists each file, what failed, the
  // count and the kept folder on the console. Returns 0 when every file was
  // copied; otherwise the data directory is as it was before.
  virtual int RestoreFromDrive(TextConsole& console, char drive, std::span<const std::string_view> stems) = 0;
};

}  // namespace pc
