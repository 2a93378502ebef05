#include "settings/backup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/calendar.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"

namespace settings {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kBox{.leftColumn = 26, .topRow = 13, .width = 35, .blankBefore = true};
constexpr int kTitleColumn = 29;
constexpr int kDateTextColumn = 28;

// The prompt and the line under it, rewritten as the backup goes on; the
// line under it stands on the main menu's bottom edge.
constexpr int kPromptRow = 17;
constexpr int kEscapeRow = 18;
constexpr int kDriveColumn = 57;  // the "_" of the drive prompt

// A text of those rows and the column it starts at.
struct PromptText {
  int column;
  std::string_view text;
};

constexpr PromptText kDrivePrompt{28, "Bitte Laufwerk A/B angeben:  _"_cp};
constexpr PromptText kEscapeLine{28, "<ESC> Abbruch"_cp};
constexpr int kInsertPromptColumn = 29;
constexpr std::string_view kInsertPromptStart = "Diskette in Laufw. "_cp;
constexpr std::string_view kInsertPromptEnd = " einlegen"_cp;
constexpr PromptText kConfirmLine{29, "<ESC> Abbruch      ok <ENTER>"_cp};
constexpr PromptText kWaitLine{29, "Bitte warten ..."_cp};
constexpr PromptText kSavingLine{32, "... Daten werden gesichert"_cp};
constexpr std::string_view kFailureLine = "Die Datensicherung ist fehlgeschlagen !";
constexpr std::string_view kPressKeyLine = "---Taste-drücken---"_cp;

// The stems of the files the backup copies: the data files and the
// program's own files.
constexpr std::array<std::string_view, 2> kFileStems = {"speisen", "tafelino"};

std::string RightAligned2(std::uint16_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

// " 5. 3.2026": day and month filled with a blank, the year in full.
std::string BackupDateText(store::DayNumber dayNumber) {
  std::uint16_t day = 0;
  std::uint16_t month = 0;
  std::uint16_t year = 0;
  console::DayNumberToDate(dayNumber, day, month, year);
  return RightAligned2(day) + "." + RightAligned2(month) + "." + std::to_string(year);
}

std::string DateRow(store::DayNumber lastBackupDate) {
  if (lastBackupDate == 0) return kBox.Empty();
  return kBox.Text(kDateTextColumn, "letzte Sicherung am: " + BackupDateText(lastBackupDate));
}

std::string PromptRow(const PromptText& prompt) { return kBox.Text(prompt.column, prompt.text); }

void DrawBox(screen_base::ProgramContext& context) {
  kBox.Draw(context.console(), {
                                   kBox.Top(),
                                   kBox.Text(kTitleColumn, "D A T E N S I C H E R U N G"),
                                   DateRow(context.tables().lastBackupDate),
                                   kBox.Separator(),
                                   PromptRow(kDrivePrompt),  // kPromptRow
                                   PromptRow(kEscapeLine),   // kEscapeRow
                                   kBox.Bottom(),
                               });
}

void WritePromptRows(screen_base::ProgramContext& context, const PromptText& prompt, const PromptText& below) {
  kBox.Write(context.console(), kPromptRow, PromptRow(prompt));
  kBox.Write(context.console(), kEscapeRow, PromptRow(below));
}

// The drive letter chosen, or nothing after ESC; other keys are ignored.
std::optional<char> ReadDriveLetter(screen_base::ProgramContext& context) {
  context.machine.console.GotoXY(kDriveColumn, kPromptRow);
  context.lastKey = 0;
  for (;;) {
    context.lastKey = context.ReadKey();
    switch (context.lastKey) {
      case 'a':
      case 'A':
        return 'A';
      case 'b':
      case 'B':
        return 'B';
      case console::kEscape:
        return std::nullopt;
      default:
        break;
    }
  }
}

// Any key but ESC confirms that the disk is in the drive.
bool ConfirmDiskInserted(screen_base::ProgramContext& context, char drive) {
  const std::string insertPrompt = std::string(kInsertPromptStart) + drive + std::string(kInsertPromptEnd);
  WritePromptRows(context, {kInsertPromptColumn, insertPrompt}, kConfirmLine);
  context.lastKey = context.ReadKey();
  return context.lastKey != console::kEscape;
}

// Runs the copy of each stem's files to the drive, every run even after a
// failed one, so that the user sees all messages. Returns whether all
// succeeded.
bool CopyFilesToDrive(screen_base::ProgramContext& context, char drive) {
  const std::string programFile = context.tables().commandProcessorPath.Str() + "command.com";
  bool succeeded = true;
  for (const std::string_view stem : kFileStems) {
    const std::string commandLine = "/C copy " + std::string(stem) + "*.* " + drive + ":";
    succeeded = context.machine.commandProcessor.Run(context.console(), programFile, commandLine) == 0 && succeeded;
  }
  return succeeded;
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
  console.WriteLine();
  if (!succeeded) console.WriteLine(kFailureLine);
  console.WriteLine(kPressKeyLine);
  context.lastKey = context.ReadKey();
  return true;
}

}  // namespace

void BackupData(screen_base::ProgramContext& context) {
  DrawBox(context);
  const std::optional<char> drive = ReadDriveLetter(context);
  if (drive && ConfirmDiskInserted(context, *drive) && BackUp(context, *drive)) {
    screen_base::DrawMainMenu(context);
    console::Beep(context.machine);
    return;
  }
  screen_base::DrawMainMenu(context);
}

}  // namespace settings
