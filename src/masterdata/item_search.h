#pragma once

#include "app/program_context.h"

namespace masterdata {

// F4 on the item screen: finds items by a piece of their first line or by
// their number, hit by hit in slot order.
void SearchItems(app::ProgramContext& program);

}  // namespace masterdata
