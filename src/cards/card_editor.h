#pragma once

#include "app/program_context.h"
#include "store/tables.h"

namespace cards {

enum class CardKind { kDailyCard, kMenuCard };

inline constexpr int kDailyCard = 0;

// Print lines an item takes: its first line and each further line that is
// not empty.
int PrintLinesOf(const store::ItemText& text);

// The editor frame on rows 4..24 with the key row of the card kind; the
// entry rows are numbered from firstShownEntry (1 or 16).
void DrawCardEditorFrame(app::ProgramContext& program, int firstShownEntry, CardKind kind);

// The card row and the occupied entries of the shown half.
// Pre: cardContentBuffer holds the card's content.
void DrawCardLines(app::ProgramContext& program, int card, int firstShownEntry);

// The line editor of a menu card 1..99: loads the card's record, runs the
// key loop, writes the record back (also when the program is ended by a
// signal while the card is open).
void EditCardLines(app::ProgramContext& program, int card);

// Asks a line and a search text, finds and confirms an item and places it,
// keeping linesUsed, usageCount and the entry dates.
// Pre: cardContentBuffer holds the card's content.
void InsertCardEntry(app::ProgramContext& program, int card);

// Asks a line number and removes that entry.
// Pre: cardContentBuffer holds the card's content.
void RemoveCardEntry(app::ProgramContext& program, int card);

// Removes every entry of the daily card. Pre: cardContentBuffer holds card 0.
void ClearCardEntries(app::ProgramContext& program);

// Switches printHeading of a menu card with its two print lines.
void ToggleCardHeading(app::ProgramContext& program, int card);

}  // namespace cards
