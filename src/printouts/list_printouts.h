#pragma once

#include <cstdint>

#include "screen_base/program_context.h"

namespace printouts {

// The selector of PrintItemList for every item; 1..68 selects one group.
inline constexpr std::uint8_t kAllGroups = 100;

// The list printout menu over the main menu, opened with F7: F2 all items,
// F3 one group, F5 the group list. Returns on Enter or ESC, leaving that
// key in lastKey.
void ListPrintMenu(screen_base::ProgramContext& context);

// The item list in ascending item number, on numbered pages with a header.
void PrintItemList(screen_base::ProgramContext& context, std::uint8_t group);

// The numbers and names of all 68 groups.
void PrintGroupList(screen_base::ProgramContext& context);

}  // namespace printouts
