#include "cards/daily_card.h"

#include <array>

#include "base/cp437.h"
#include "cards/card_editor.h"
#include "console/calendar.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "printouts/card_printouts.h"
#include "screen_base/main_menu_drawing.h"

namespace cards {

namespace {

using base::operator""_cp;

void ClearDailyCard(screen_base::ProgramContext& program, int /*card*/) { ClearCardEntries(program); }
void EnterPrintDate(screen_base::ProgramContext& program, int /*card*/) { EnterDailyCardPrintDate(program); }
void PrintWithDate(screen_base::ProgramContext& program, int /*card*/) { printouts::PrintDailyCard(program, true); }
void PrintWithoutDate(screen_base::ProgramContext& program, int /*card*/) { printouts::PrintDailyCard(program, false); }

constexpr std::array<CardCommand, 5> kDailyCardCommands = {{
    {'g', ClearDailyCard},
    {'d', EnterPrintDate},
    {'m', PrintWithDate},
    {'h', PrintWithoutDate},
    {'b', nullptr},
}};

}  // namespace

void RunDailyCard(screen_base::ProgramContext& program) {
  RunCardScreen(program, kDailyCard, CardKind::kDailyCard, kDailyCardCommands);
  program.lastKey = 0;
  screen_base::DrawMainMenu(program);
}

void EnterDailyCardPrintDate(screen_base::ProgramContext& program) {
  console::WriteAt(program.console(), 3, 23, console::PadRight(" Tagesdatum für den Ausdruck der Tageskarte:"_cp, 76));
  program.console().GotoXY(48, 23);
  pc::DosDate& date = program.tables().dailyCardPrintDate;
  console::EnterDate(program.machine, date.day, date.month, date.year);
}

}  // namespace cards
