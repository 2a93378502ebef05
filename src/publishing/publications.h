#pragma once

#include "screen_base/program_context.h"

namespace publishing {

// The publications of the publishing menu, each made by the export program
// from the data on disk, which are saved first. Each asks what it needs on
// row 22 under the menu, then shows on row 23 where the file went or why
// it was not made, waits for a key and leaves rows 22..23 as they were.

// The typeset card: asks the card's number (0 the daily card; a card that
// is not printed beeps and is asked again; ESC leaves), into the folder of
// the pdf: printer or the output folder. A card in the output folder is
// given to the printer as well, and a printer that takes PDF (a print queue
// with a driver) prints it: row 22 names the queue, or says why it was not
// printed, above the message of where the card was saved.
void PublishCard(screen_base::ProgramContext& context);
// The web menu, into the web folder of the house's details.
void PublishWebMenu(screen_base::ProgramContext& context);
// The price list as a table (CSV), into the output folder.
void PublishPriceList(screen_base::ProgramContext& context);
// The entrance price list: asks the groups ("1,2,5"; a wrong one beeps and
// they are asked anew; ESC or nothing leaves), into the output folder.
void PublishPriceBoard(screen_base::ProgramContext& context);

}  // namespace publishing
