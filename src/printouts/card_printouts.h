#pragma once

#include <cstdint>

#include "screen_base/program_context.h"

namespace printouts {

// The daily card from cardContentBuffer, which must hold card 0's content;
// with or without the print date.
void PrintDailyCard(screen_base::ProgramContext& context, bool withDate);

// Every card 1..99 whose page is the given one, on one sheet; reads each
// card's content into cardContentBuffer.
void PrintCardPage(screen_base::ProgramContext& context, std::uint8_t page);

// Asks the page on row 23 of the card directory and prints it; a page no
// card carries beeps.
void ChooseCardPage(screen_base::ProgramContext& context);

}  // namespace printouts
