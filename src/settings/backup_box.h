#pragma once

#include <initializer_list>
#include <string_view>

#include "console/keys.h"
#include "pc/clock.h"
#include "screen_base/program_context.h"

namespace settings {

// The backup's box over the main menu (columns 25..60, rows 13..19) and its
// two prompt rows, 17 and 18, which the backup and the restore rewrite as
// they go on.

// A text of the prompt rows and the column it starts at.
struct PromptText {
  int column;
  std::string_view text;
};

inline constexpr int kPromptColumn = 28;
inline constexpr PromptText kEscapeLine{kPromptColumn, "<ESC> Abbruch"};
// While the data are saved before a copy.
inline constexpr PromptText kWaitLine{29, "Bitte warten ..."};
inline constexpr PromptText kSavingLine{32, "... Daten werden gesichert"};

// The box with the title, the date of the last backup and the drive prompt.
void DrawBackupBox(screen_base::ProgramContext& context);

void WritePromptRows(screen_base::ProgramContext& context, const PromptText& prompt, const PromptText& below);

// With the cursor at the column of the prompt row, sets lastKey to 0 and
// reads keys until one of choices comes; it stays in lastKey.
console::KeyCode ReadPromptKey(screen_base::ProgramContext& context, int cursorColumn,
                               std::initializer_list<console::KeyCode> choices);

// The drive letter of a key of the drive prompt ('a', 'A', 'b', 'B').
char DriveOfKey(console::KeyCode key);

// Any key but ESC confirms that the disk is in the drive; the key stays in
// lastKey.
bool ConfirmDiskInserted(screen_base::ProgramContext& context, char drive);

// A question on the prompt rows: J or j goes on (true), N, n or ESC
// cancels; other keys are ignored. The answer stays in lastKey.
bool AskYesOrCancel(screen_base::ProgramContext& context, const PromptText& prompt, const PromptText& question);

// " 5. 3.2026": day and month filled with a blank, the year in full.
std::string DateText(const pc::DosDate& date);

// The end of a copy on the cleared screen: a line end, failureLine unless
// it succeeded, "---Taste-drücken---"; the key that answers it stays in
// lastKey.
void EndCopyOnConsole(screen_base::ProgramContext& context, bool succeeded, std::string_view failureLine);

}  // namespace settings
