#include "settings/restore.h"

#include <optional>
#include <string>

#include "console/screen_cells.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"
#include "settings/backup_box.h"
#include "settings/backup_on_drive.h"

namespace settings {

namespace {

constexpr PromptText kDrivePrompt{kPromptColumn, "Wiederherstellen von A/B:  _"};
constexpr int kDriveColumn = kPromptColumn + 27;  // the "_" of the drive prompt
constexpr PromptText kQuestion{kPromptColumn, "Wiederherstellen (J/N) ?"};
constexpr PromptText kAnyKeyLine{kPromptColumn, "weiter mit beliebiger Taste"};
constexpr std::string_view kFailureLine = "Die Wiederherstellung ist fehlgeschlagen !";

// The drive chosen, or nothing after ESC; other keys are ignored.
std::optional<char> ReadDriveLetter(screen_base::ProgramContext& context) {
  WritePromptRows(context, kDrivePrompt, kEscapeLine);
  const console::KeyCode key = ReadPromptKey(context, kDriveColumn, {'a', 'A', 'b', 'B', console::kEscape});
  if (key == console::kEscape) return std::nullopt;
  return DriveOfKey(key);
}

// The backup's date and size, and the user's yes; a drive without a backup
// says so and waits for a key.
bool ConfirmRestore(screen_base::ProgramContext& context, char drive) {
  const std::optional<BackupOnDrive> backup = FindBackupOnDrive(context, drive);
  if (!backup) {
    const std::string none = "Keine Sicherung auf Laufw. " + std::string(1, drive) + ":";
    WritePromptRows(context, {kPromptColumn, none}, kAnyKeyLine);
    context.lastKey = context.ReadKey();
    return false;
  }
  const std::string stand = "Stand " + DateText(backup->made) + ", Speisen: " + std::to_string(backup->itemCount);
  return AskYesOrCancel(context, {kPromptColumn, stand}, kQuestion);
}

// The data files are complete and closed while the backup is copied over
// them, and every table is read back from them afterwards. False when the
// data could not be saved and the user gave the restore up.
bool Restore(screen_base::ProgramContext& context, char drive) {
  pc::TextConsole& console = context.console();
  WritePromptRows(context, kWaitLine, kSavingLine);
  if (!screen_base::SaveDataForRestore(context)) return false;
  console.ClearScreen();
  console.WriteLine("Wiederherstellung...");
  console.WriteLine();
  const bool succeeded = context.machine.commandProcessor.RestoreFromDrive(console, drive, kBackupFileStems) == 0;
  store::SetDefaults(context.tables(), context.machine.clock.Today());
  context.data.LoadData();
  context.TakeCurrencyOfDataSet();
  EndCopyOnConsole(context, succeeded, kFailureLine);
  return true;
}

}  // namespace

void RestoreData(screen_base::ProgramContext& context) {
  const std::optional<char> drive = ReadDriveLetter(context);
  if (drive && ConfirmDiskInserted(context, *drive) && ConfirmRestore(context, *drive) && Restore(context, *drive)) {
    screen_base::DrawMainMenu(context);
    console::Beep(context.machine);
    return;
  }
  screen_base::DrawMainMenu(context);
}

}  // namespace settings
