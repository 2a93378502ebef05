#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "pc/clock.h"
#include "screen_base/program_context.h"

namespace settings {

// The stems of the files a backup holds: the data files and the program's
// own files.
inline constexpr std::array<std::string_view, 2> kBackupFileStems = {"speisen", "tafelino"};

// What the program tells of the backup on a drive, from its header file.
struct BackupOnDrive {
  int itemCount = 0;
  // The day the header was copied onto the drive: the header itself holds
  // the date of the backup before it, since a backup copies it before it
  // sets its own date.
  pc::DosDate made;
};

// The backup on the drive; nothing when the drive holds no header file or
// one this program cannot read (of another version, damaged).
std::optional<BackupOnDrive> FindBackupOnDrive(screen_base::ProgramContext& context, char drive);

}  // namespace settings
