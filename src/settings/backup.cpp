#include "settings/backup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/box_drawing.h"
#include "console/calendar.h"
#include "console/screen_cells.h"
#include "program/data_saving.h"
#include "program/main_menu_drawing.h"

namespace settings {

namespace {

using platform::operator""_cp;
using console::FrameRow;
using console::WithCharAt;
namespace box = console::box;

// The box spans columns 26..60 over the main menu; column 25 before it is a
// blank, except where the box joins the main menu's frame.
constexpr int kBoxColumn = 25;
constexpr int kFrameColumn = 26;
constexpr int kBoxWidth = 35;
constexpr int kTopRow = 13;
constexpr int kPromptRow = 17;
constexpr int kEscapeRow = 18;
constexpr int kDriveColumn = 57;
constexpr int kMainMenuRightEdge = 57;
constexpr int kTitleColumn = 29;
constexpr int kDateTextColumn = 28;

constexpr std::string_view kDrivePrompt = " │ Bitte Laufwerk A/B angeben:  _  ║"_cp;
constexpr std::string_view kEscapeLine = "═╡ <ESC> Abbruch                   ║"_cp;
constexpr std::string_view kInsertPromptStart = " │  Diskette in Laufw. "_cp;
constexpr std::string_view kInsertPromptEnd = " einlegen  ║"_cp;
constexpr std::string_view kConfirmLine = "═╡  <ESC> Abbruch      ok <ENTER>  ║"_cp;
constexpr std::string_view kWaitLine = " │  Bitte warten ...               ║"_cp;
constexpr std::string_view kSavingLine = "═╡     ... Daten werden gesichert  ║"_cp;
constexpr std::string_view kFailureLine = "Die Datensicherung ist fehlgeschlagen !";
constexpr std::string_view kPressKeyLine = "---Taste-drücken---"_cp;

static_assert(kDrivePrompt.size() == kBoxWidth + 1 && kEscapeLine.size() == kBoxWidth + 1 &&
              kInsertPromptStart.size() + 1 + kInsertPromptEnd.size() == kBoxWidth + 1 &&
              kConfirmLine.size() == kBoxWidth + 1 && kWaitLine.size() == kBoxWidth + 1 &&
              kSavingLine.size() == kBoxWidth + 1);

// The stems of the files the backup copies: the data files and the
// program's own files.
constexpr std::array<std::string_view, 2> kFileStems = {"speisen", "tafelino"};

// " │", the text from column, blanks up to the right edge at column 60.
std::string InnerRow(int column, std::string_view text) {
  std::string inner(kBoxWidth - 2, ' ');
  inner.replace(static_cast<std::size_t>(column - kFrameColumn - 1), text.size(), text);
  return std::string(" ") + box::kLeft + inner + box::kRight;
}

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
  if (lastBackupDate == 0) return InnerRow(kDateTextColumn, "");
  return InnerRow(kDateTextColumn, "letzte Sicherung am: " + BackupDateText(lastBackupDate));
}

void DrawBox(program::ProgramContext& program) {
  const std::string lead = " ";
  const std::array<std::string, 7> rows = {
      lead + WithCharAt(FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kBoxWidth),
                        kMainMenuRightEdge - kFrameColumn + 1, box::kUpJunction),
      InnerRow(kTitleColumn, "D A T E N S I C H E R U N G"),
      DateRow(program.tables().lastBackupDate),
      lead + FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kBoxWidth),
      std::string(kDrivePrompt),  // kPromptRow
      std::string(kEscapeLine),   // kEscapeRow
      lead + FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kBoxWidth),
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console::WriteAt(program.console(), kBoxColumn, kTopRow + static_cast<int>(i), rows[i]);
  }
}

// The drive letter chosen, or nothing after ESC; other keys are ignored.
std::optional<char> ReadDriveLetter(program::ProgramContext& program) {
  program.machine.console.GotoXY(kDriveColumn, kPromptRow);
  program.lastKey = 0;
  for (;;) {
    program.lastKey = program.ReadKey();
    switch (program.lastKey) {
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
bool ConfirmDiskInserted(program::ProgramContext& program, char drive) {
  platform::TextConsole& console = program.console();
  console::WriteAt(console, kBoxColumn, kPromptRow,
                   std::string(kInsertPromptStart) + drive + std::string(kInsertPromptEnd));
  console::WriteAt(console, kBoxColumn, kEscapeRow, kConfirmLine);
  program.lastKey = program.ReadKey();
  return program.lastKey != console::kEscape;
}

// Runs the copy of each stem's files to the drive, every run even after a
// failed one, so that the user sees all messages. Returns whether all
// succeeded.
bool CopyFilesToDrive(program::ProgramContext& program, char drive) {
  const std::string programFile = program.tables().commandProcessorPath.Str() + "command.com";
  bool succeeded = true;
  for (const std::string_view stem : kFileStems) {
    const std::string commandLine = "/C copy " + std::string(stem) + "*.* " + drive + ":";
    succeeded = program.machine.commandProcessor.Run(program.console(), programFile, commandLine) == 0 && succeeded;
  }
  return succeeded;
}

// The data files are complete and closed while they are copied, and every
// table is read back from them afterwards. False when the data could not be
// saved and the user gave the backup up.
bool BackUp(program::ProgramContext& program, char drive) {
  platform::TextConsole& console = program.console();
  console::WriteAt(console, kBoxColumn, kPromptRow, kWaitLine);
  console::WriteAt(console, kBoxColumn, kEscapeRow, kSavingLine);
  if (!program::SaveDataForBackup(program)) return false;
  console.ClearScreen();
  console.WriteLine("Datensicherung...");
  console.WriteLine();
  const bool succeeded = CopyFilesToDrive(program, drive);
  store::Tables& tables = program.tables();
  store::SetDefaults(tables, program.machine.clock.Today());
  program.data.LoadData();
  // LoadData brought back the date of the previous backup; only a backup
  // that was made replaces it.
  if (succeeded) {
    tables.lastBackupDate = console::DateToDayNumber(tables.today.day, tables.today.month, tables.today.year);
    program::SaveCompletedOperation(program);
  }
  console.WriteLine();
  if (!succeeded) console.WriteLine(kFailureLine);
  console.WriteLine(kPressKeyLine);
  program.lastKey = program.ReadKey();
  return true;
}

}  // namespace

void BackupData(program::ProgramContext& program) {
  DrawBox(program);
  const std::optional<char> drive = ReadDriveLetter(program);
  if (drive && ConfirmDiskInserted(program, *drive) && BackUp(program, *drive)) {
    program::DrawMainMenu(program);
    console::Beep(program.machine);
    return;
  }
  program::DrawMainMenu(program);
}

}  // namespace settings
