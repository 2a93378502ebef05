#include "settings/backup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/calendar.h"
#include "console/screen_cells.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"
#include "settings/backup_box.h"
#include "settings/backup_on_drive.h"
#include "settings/restore.h"

namespace settings {

namespace {

constexpr int kDriveColumn = 57;  // the "_" of the drive prompt
constexpr PromptText kFewerItemsQuestion{kPromptColumn, "Trotzdem sichern (J/N) ?"};
constexpr std::string_view kFailureLine = "Die Datensicherung ist fehlgeschlagen !";

// A data set of fewer items than the backup on the drive is often the
// wrong one (a start in a wrong directory): the backup would replace the
// good copy with it, so the user is asked first. True to go on.
bool ConfirmFewerItems(screen_base::ProgramContext& context, char drive) {
  const std::optional<BackupOnDrive> backup = FindBackupOnDrive(context, drive);
  const int here = context.tables().itemCount;
  if (!backup || backup->itemCount <= here) return true;
  const std::string counts =
      "Speisen: Diskette " + std::to_string(backup->itemCount) + ", hier " + std::to_string(here);
  return AskYesOrCancel(context, {kPromptColumn, counts}, kFewerItemsQuestion);
}

// Copies each stem's files to the drive, one run each, as one whole: the
// user sees every run's messages, and a run that fails leaves the files
// of the others on the drive as they were. Returns whether all succeeded.
bool CopyFilesToDrive(screen_base::ProgramContext& context, char drive) {
  const std::string programFile = context.tables().commandProcessorPath.Str() + "command.com";
  std::vector<std::string> commandLines;
  for (const std::string_view stem : kBackupFileStems) {
    commandLines.push_back("/C copy " + std::string(stem) + "*.* " + drive + ":");
  }
  return context.machine.commandProcessor.Run(context.console(), programFile, commandLines) == 0;
}

// The data files are complete and closed while they are copied, and every
// table is read back from them afterwards. False when the data could not be
// saved and the user gave the backup up.
bool BackUp(screen_base::ProgramContext& context, char drive) {
  pc::TextConsole& console = context.console();
  WritePromptRows(context, kWaitLine, kSavingLine);
  if (!screen_base::SaveDataForBackup(context)) return false;
  console.ClearScreen();
  console.WriteLine("Datensicherung...");
  console.WriteLine();
  const bool succeeded = CopyFilesToDrive(context, drive);
  store::Tables& tables = context.tables();
  store::SetDefaults(tables, context.machine.clock.Today());
  context.data.LoadData();
  // LoadData brought back the date of the previous backup; only a backup
  // that was made replaces it.
  if (succeeded) {
    tables.lastBackupDate = console::DateToDayNumber(tables.today.day, tables.today.month, tables.today.year);
    screen_base::SaveCompletedOperation(context);
  }
  EndCopyOnConsole(context, succeeded, kFailureLine);
  return true;
}

}  // namespace

void BackupData(screen_base::ProgramContext& context) {
  DrawBackupBox(context);
  const console::KeyCode key = ReadPromptKey(context, kDriveColumn, {'a', 'A', 'b', 'B', console::kEscape, 'w', 'W'});
  if (key == 'w' || key == 'W') {
    RestoreData(context);
    return;
  }
  const char drive = DriveOfKey(key);
  if (key != console::kEscape && ConfirmDiskInserted(context, drive) && ConfirmFewerItems(context, drive) &&
      BackUp(context, drive)) {
    screen_base::DrawMainMenu(context);
    console::Beep(context.machine);
    return;
  }
  screen_base::DrawMainMenu(context);
}

}  // namespace settings
