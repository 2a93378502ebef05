#pragma once

#include "screen_base/program_context.h"

namespace allergens {

// The list of the allergens and additives of every dish, in number order,
// that the staff show a guest who asks: on numbered pages of the list
// printouts' length with a header, each dish with its number and first line
// and below them its allergens' and additives' texts, wrapped to the page;
// a dish without marks says so, and one whose marks are not confirmed
// prints none of them. Text and line ends only, no type styles. Items that
// need no marks are left out.
void PrintMarksList(screen_base::ProgramContext& context);

}  // namespace allergens
