#pragma once

#include <string_view>

#include "screen_base/program_context.h"

namespace masterdata {

// The item screen: the frame with its status row, F2 new entry, F4 search,
// Enter or ESC back. Its own keys never go into lastKey; it returns with
// lastKey as its operations left it. Rows 7..24 are restored on return.
void RunItemScreen(screen_base::ProgramContext& context);

// The frame, rows 9..20 from column 6, with the status row for the current
// item count; the form area inside is blank afterwards.
void DrawItemScreen(screen_base::ProgramContext& context);

// The labels of the record form: "Nr:", "Warengruppe:", "Preis Verkauf:".
void DrawItemFormLabels(screen_base::ProgramContext& context);

// A message or prompt in the status row: text at column 9, row 19.
void WriteItemMessage(screen_base::ProgramContext& context, std::string_view text);

}  // namespace masterdata
