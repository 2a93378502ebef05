#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/tables.h"

namespace publishing {

// Whether a card can be typeset: the daily card (0) or a menu card that is
// printed (in use and given a page).
bool PublishableCard(int card, const store::Tables& tables);

// The groups of the entrance price list as the user typed them ("1,2,5",
// blanks around the numbers allowed), as the export program takes them
// ("1,2,5"); nothing when a number is no named group from 1 to 68 or stands
// twice, or no number is there.
std::optional<std::string> GroupArgument(std::string_view typed, const store::Tables& tables);

}  // namespace publishing
