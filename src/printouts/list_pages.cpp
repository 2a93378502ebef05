/*
 * Builds and writes the pieces the printed lists share; between two item list pages, EndListPage
 * comes first, then WaitForPageTaken holds back the next header.
 */
#include "printouts/list_pages.h"

#include <cstdint>

#include "console/text_format.h"
#include "printouts/printer_channel.h"

namespace printouts {

namespace {

constexpr char kFormFeed = 12;
// The column headings in list_printouts.cpp are checked against a separate 78 there, so change
// both together.
constexpr std::size_t kRuleLength = 78;
constexpr int kPagePollLimit = 40;
constexpr std::uint16_t kPagePollMilliseconds = 50;

}  // namespace

void WriteListLine(screen_base::ProgramContext& context, std::string_view text) {
  WriteText(context, text);
  WriteLineEnd(context);
}

// The length 1 is explicit because a lone char has no terminating zero.
void EndListPage(screen_base::ProgramContext& context) { WriteListLine(context, std::string_view(&kFormFeed, 1)); }

std::string ListDateLine(const pc::DosDate& date) {
  return " Stand: " + console::RightAligned(date.day, 2) + "." + console::RightAligned(date.month, 2) + "." +
         console::RightAligned(date.year, 4);
}

std::string ListRule() { return " " + std::string(kRuleLength, '-'); }

// A printer reports busy or paper out while the sheet leaves it.
void WaitForPageTaken(screen_base::ProgramContext& context) {
  if (!context.machine.printer.FeedsPaper()) return;
  // The limit is tested first, so the status is queried at most 40 times.
  for (int poll = 0; poll < kPagePollLimit && QueryPrinterStatus(context) == kReadyStatus; ++poll) {
    context.machine.clock.Delay(kPagePollMilliseconds);
  }
}

}  // namespace printouts
