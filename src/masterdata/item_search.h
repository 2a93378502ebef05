#pragma once

#include <string_view>

#include "screen_base/program_context.h"
#include "store/tables.h"

namespace masterdata {

// F4 on the item screen: finds items by a piece of their first line or by
// their number, hit by hit in slot order.
void SearchItems(screen_base::ProgramContext& context);

// The search text read as a whole number: optional leading blanks, an
// optional sign and decimal digits, nothing after them. 0 when the text is
// no whole number, or one too large for any item number to equal it.
int SearchNumber(std::string_view text);

// The first slot from firstSlot to 999 whose first line contains text (byte
// for byte) or, when number is above 0, whose number equals it; 0 when the
// scan passes slot 999 without a hit. Free slots are never hits.
int FindNextItem(const decltype(store::Tables::items)& items, std::string_view text, int number, int firstSlot);

}  // namespace masterdata
