#pragma once

#include <string>
#include <string_view>

#include "pc/clock.h"
#include "screen_base/program_context.h"

namespace printouts {

// What the printed lists share: their lines, the page's end, the date of
// their header, its rule, and the wait for the printer to take a page.

// The text and a line end.
void WriteListLine(screen_base::ProgramContext& context, std::string_view text);
// The form feed byte (12) and a line end.
void EndListPage(screen_base::ProgramContext& context);
// " Stand:  4. 1.2027": day and month right-aligned in 2.
std::string ListDateLine(const pc::DosDate& date);
// A blank and 78 "-".
std::string ListRule();
// After a page's end: while the printer reports ready, every 50 ms, for at
// most 2 seconds (a printer that buffers the form feed never reports
// anything else); a spool file has no sheet to wait for.
void WaitForPageTaken(screen_base::ProgramContext& context);

}  // namespace printouts
