/*
 * Draws the backup box over the main menu and holds the dialogue inside it. Two rows of the box
 * carry the prompts: they are overwritten for each question, and the cursor is set into them where
 * an answer is typed. DrawBackupBox has to run first, because the other prompts replace only those
 * two rows. Each key read here is also left in context.lastKey. The last function works on the
 * plain console instead, once a copy has written its messages there.
 */
#include "settings/backup_box.h"

#include <string>

#include "base/cp437.h"
#include "console/calendar.h"
#include "console/menu_box.h"

namespace settings {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kBox{.leftColumn = 26, .topRow = 13, .width = 35, .blankBefore = true};
constexpr int kTitleColumn = 29;
constexpr int kDateTextColumn = 28;

// The prompt and the line under it; the line under it stands on the main
// menu's bottom edge.
constexpr int kPromptRow = 17;
constexpr int kEscapeRow = 18;

constexpr PromptText kDrivePrompt{kPromptColumn, "Bitte Laufwerk A/B angeben:  _"_cp};
constexpr int kInsertPromptColumn = 29;
constexpr std::string_view kInsertPromptStart = "Diskette in Laufw. "_cp;
constexpr std::string_view kInsertPromptEnd = " einlegen"_cp;
constexpr PromptText kConfirmLine{29, "<ESC> Abbruch      ok <ENTER>"_cp};
constexpr std::string_view kPressKeyLine = "---Taste-drücken---"_cp;

// Pads with a blank, not a zero: 5 gives " 5" and 12 stays "12".
std::string RightAligned2(std::uint16_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

std::string DateRow(store::DayNumber lastBackupDate) {
  // Day number 0 stands for no backup so far. The row is still drawn, but empty, so that the rows
  // below keep their places.
  if (lastBackupDate == 0) return kBox.Empty();
  pc::DosDate date;
  console::DayNumberToDate(lastBackupDate, date.day, date.month, date.year);
  return kBox.Text(kDateTextColumn, "letzte Sicherung am: " + DateText(date));
}

std::string PromptRow(const PromptText& prompt) { return kBox.Text(prompt.column, prompt.text); }

}  // namespace

// The order of these rows fixes where the prompts stand: counted from row 13, the fifth and sixth
// fall on rows 17 and 18. A row added above them would also need kPromptRow and kEscapeRow
// changed.
void DrawBackupBox(screen_base::ProgramContext& context) {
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

// Both rows are written whole, with their edges, so a short prompt leaves nothing behind of a
// longer one.
void WritePromptRows(screen_base::ProgramContext& context, const PromptText& prompt, const PromptText& below) {
  kBox.Write(context.console(), kPromptRow, PromptRow(prompt));
  kBox.Write(context.console(), kEscapeRow, PromptRow(below));
}

// The caller's choices decide which keys end the wait, so ESC has to be among them wherever the
// user may leave.
console::KeyCode ReadPromptKey(screen_base::ProgramContext& context, int cursorColumn,
                               std::initializer_list<console::KeyCode> choices) {
  context.machine.console.GotoXY(cursorColumn, kPromptRow);
  context.lastKey = 0;
  context.lastKey = console::ReadKeyUntil(context.machine.keyboard, choices);
  return context.lastKey;
}

// Everything but a and A counts as drive B, even ESC, so the caller must rule out other keys
// before it uses the drive.
char DriveOfKey(console::KeyCode key) { return key == 'a' || key == 'A' ? 'A' : 'B'; }

bool ConfirmDiskInserted(screen_base::ProgramContext& context, char drive) {
  const std::string insertPrompt = std::string(kInsertPromptStart) + drive + std::string(kInsertPromptEnd);
  WritePromptRows(context, {kInsertPromptColumn, insertPrompt}, kConfirmLine);
  // Any key other than ESC goes on, not just Enter.
  context.lastKey = context.ReadKey();
  return context.lastKey != console::kEscape;
}

// N and ESC both give false; a caller that must tell them apart finds the key in lastKey.
bool AskYesOrCancel(screen_base::ProgramContext& context, const PromptText& prompt, const PromptText& question) {
  WritePromptRows(context, prompt, question);
  // Leaves one blank after the question: 24 characters from column 29 end at column 52, and the
  // cursor goes to 54. This counts bytes as columns, which holds for CP437 text.
  context.machine.console.GotoXY(question.column + static_cast<int>(question.text.size()) + 1, kEscapeRow);
  context.lastKey = console::ReadKeyUntil(context.machine.keyboard, {'j', 'J', 'n', 'N', console::kEscape});
  return context.lastKey == 'j' || context.lastKey == 'J';
}

std::string DateText(const pc::DosDate& date) {
  // 5 March 2024 becomes " 5. 3.2024", so dates with a four-digit year are all ten characters
  // wide.
  return RightAligned2(date.day) + "." + RightAligned2(date.month) + "." + std::to_string(date.year);
}

// Waits for a key so that the messages of the copy can be read before the caller draws over them.
// The failure line is added only when the copy failed; the key itself decides nothing here.
void EndCopyOnConsole(screen_base::ProgramContext& context, bool succeeded, std::string_view failureLine) {
  pc::TextConsole& console = context.console();
  console.WriteLine();
  if (!succeeded) console.WriteLine(failureLine);
  console.WriteLine(kPressKeyLine);
  context.lastKey = context.ReadKey();
}

}  // namespace settings
