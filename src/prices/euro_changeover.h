#pragma once

#include "screen_base/program_context.h"

namespace prices {

// The changeover of a data set in DM to the euro, from the prices menu: the
// rate, how many prices it converts and an example, then once "(J/N) ?".
// J keeps the data set's files in a dated folder of the data directory
// (kKeptFolderPrefix), converts every price of the items, records EUR as the
// data set's currency and saves it as one operation, and writes the change
// log's entry; any other key leaves everything as it was. A data set in
// another currency, one already changed over included, is refused with a
// message. Returns with lastKey 0 and the main menu drawn again.
void RunEuroChangeover(screen_base::ProgramContext& context);

inline constexpr std::string_view kKeptFolderPrefix = "tafelino-vor-euro-";
inline constexpr std::string_view kMarkCurrency = "DM";
inline constexpr std::string_view kEuroCurrency = "EUR";

}  // namespace prices
