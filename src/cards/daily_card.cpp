/*
 * Runs the daily card as a variant of the shared card screen, adding commands that clear it, set
 * its print date and print it with or without dates. The shared key loop calls them through a
 * table, and the main menu is redrawn once the card has been written back.
 */
#include "cards/daily_card.h"

#include <array>

#include "base/cp437.h"
#include "cards/card_editor.h"
#include "console/calendar.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "printouts/card_printouts.h"
#include "screen_base/main_menu_drawing.h"

namespace cards {

namespace {

using base::operator""_cp;

// These wrappers fit the CardCommand signature; the card number is ignored because this table
// serves card 0 only.
void ClearDailyCard(screen_base::ProgramContext& context, int /*card*/) { ClearCardEntries(context); }
void EnterPrintDate(screen_base::ProgramContext& context, int /*card*/) { EnterDailyCardPrintDate(context); }
void PrintWithDate(screen_base::ProgramContext& context, int /*card*/) { printouts::PrintDailyCard(context, true); }
void PrintWithoutDate(screen_base::ProgramContext& context, int /*card*/) { printouts::PrintDailyCard(context, false); }

constexpr std::array<CardCommand, 5> kDailyCardCommands = {{
    {'g', ClearDailyCard},
    {'d', EnterPrintDate},
    {'m', PrintWithDate},
    {'h', PrintWithoutDate},
    {'b', nullptr},
}};

}  // namespace

void RunDailyCard(screen_base::ProgramContext& context) {
  RunCardScreen(context, kDailyCard, CardKind::kDailyCard, kDailyCardCommands);
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

void EnterDailyCardPrintDate(screen_base::ProgramContext& context) {
  console::WriteAt(context.console(), 3, 23, console::PadRight(" Tagesdatum für den Ausdruck der Tageskarte:"_cp, 76));
  context.console().GotoXY(48, console::kPromptRow);
  pc::DosDate& date = context.tables().dailyCardPrintDate;
  // EnterDate gets references into dailyCardPrintDate, so the next redraw shows the new date.
  console::EnterDate(context.machine, date.day, date.month, date.year);
}

}  // namespace cards
