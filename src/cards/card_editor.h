#pragma once

#include <span>
#include <string_view>

#include "console/keys.h"
#include "screen_base/program_context.h"
#include "store/tables.h"

namespace cards {

enum class CardKind { kDailyCard, kMenuCard };

inline constexpr int kDailyCard = 0;

// A command key of a card screen beside the keys every card screen has;
// a command without an action closes the screen.
struct CardCommand {
  console::KeyCode key;
  void (*action)(screen_base::ProgramContext& context, int card);
};

// The key loop of a card screen: reads the card's record into
// cardContentBuffer; "1" and "2" choose the shown half, "e" and "l" place
// and remove entries, the screen's own commands act on their keys, Enter and
// ESC close the screen. On closing, and also when a signal ends the program
// while the card is open, the buffer is written back to the card's record.
void RunCardScreen(screen_base::ProgramContext& context, int card, CardKind kind,
                   std::span<const CardCommand> commands);

// The search text of a card entry read as a whole number: leading blanks,
// an optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after them. 0 when the text is anything else or too large for any
// item number to equal it.
int CardSearchNumber(std::string_view text);

// Print lines an item takes: its first line and each further line that is
// not empty.
int PrintLinesOf(const store::ItemText& text);

// The editor frame on rows 4..24 with the key row of the card kind; the
// entry rows are numbered from firstShownEntry (1 or 16).
void DrawCardEditorFrame(screen_base::ProgramContext& context, int firstShownEntry, CardKind kind);

// The card row and the occupied entries of the shown half.
// Pre: cardContentBuffer holds the card's content.
void DrawCardLines(screen_base::ProgramContext& context, int card, int firstShownEntry);

// The line editor of a menu card 1..99: loads the card's record, runs the
// key loop, writes the record back (also when the program is ended by a
// signal while the card is open).
void EditCardLines(screen_base::ProgramContext& context, int card);

// Asks a line and a search text, finds and confirms an item and places it,
// keeping linesUsed, usageCount and the entry dates.
// Pre: cardContentBuffer holds the card's content.
void InsertCardEntry(screen_base::ProgramContext& context, int card);

// Asks a line number and removes that entry.
// Pre: cardContentBuffer holds the card's content.
void RemoveCardEntry(screen_base::ProgramContext& context, int card);

// Removes every entry of the daily card. Pre: cardContentBuffer holds card 0.
void ClearCardEntries(screen_base::ProgramContext& context);

// Switches printHeading of a menu card with its two print lines.
void ToggleCardHeading(screen_base::ProgramContext& context, int card);

}  // namespace cards
