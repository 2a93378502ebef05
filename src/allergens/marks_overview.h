#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// Every item in number order with its marks, 15 to a page: the codes,
// "keine", "nicht bestätigt", or "- fehlt -" for a dish without marks; an
// item that needs none shows nothing. Below the list, how many dishes have
// no marks yet and how many entries wait for their confirmation. PgDn or
// Enter the next page (Enter on the last page ends), PgUp the previous one,
// ESC ends. The rows under the screen are given back, and
// lastKey is 0.
void ShowMarksOverview(screen_base::ProgramContext& context);

}  // namespace allergens
