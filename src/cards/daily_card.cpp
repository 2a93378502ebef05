/*
 * Supplies the daily card's own keys and handlers to the shared card key loop, which does the
 * editing and writes the card back before control returns here for the main menu. The handlers
 * drop the card number, since the functions they call work on the daily card alone.
 */
#include "cards/daily_card.h"

#include <array>

#include "cards/card_editor.h"
#include "console/calendar.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "platform/cp437.h"
#include "printing/card_printouts.h"
#include "program/main_menu_drawing.h"

namespace cards {

namespace {

using platform::operator""_cp;

void ClearDailyCard(program::ProgramContext& program, int /*card*/) { ClearCardEntries(program); }
void EnterPrintDate(program::ProgramContext& program, int /*card*/) { EnterDailyCardPrintDate(program); }
void PrintWithDate(program::ProgramContext& program, int /*card*/) { printing::PrintDailyCard(program, true); }
void PrintWithoutDate(program::ProgramContext& program, int /*card*/) { printing::PrintDailyCard(program, false); }

constexpr std::array<CardCommand, 5> kDailyCardCommands = {{
    {'g', ClearDailyCard},
    {'d', EnterPrintDate},
    {'m', PrintWithDate},
    {'h', PrintWithoutDate},
    {'b', nullptr},
}};

}  // namespace

void RunDailyCard(program::ProgramContext& program) {
  RunCardScreen(program, kDailyCard, CardKind::kDailyCard, kDailyCardCommands);
  program.lastKey = 0;
  program::DrawMainMenu(program);
}

void EnterDailyCardPrintDate(program::ProgramContext& program) {
  // The prompt fills columns 3 to 46; padding to 76 blanks the row through column 78, so no
  // earlier text remains beside the date typed at column 48.
  console::WriteAt(program.console(), 3, 23, console::PadRight(" Tagesdatum für den Ausdruck der Tageskarte:"_cp, 76));
  program.console().GotoXY(48, 23);
  platform::DosDate& date = program.tables().dailyCardPrintDate;
  console::EnterDate(program.machine, date.day, date.month, date.year);
}

}  // namespace cards
