#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace platform {

// What the server reports of a queue, as the values of the destination's
// options: "printer-state" (3 idle, 4 processing, 5 stopped),
// "printer-is-accepting-jobs" ("true" or "false") and
// "printer-state-reasons" (keywords separated by commas). An option the
// server left out is empty.
struct CupsQueueState {
  std::string_view state;
  std::string_view acceptingJobs;
  std::string_view reasons;
};

// The BIOS status byte for a queue: 48 when the server does not know it (or
// there is no server: std::nullopt), 8 (off line) when it is stopped or
// takes no jobs, 40 (out of paper) when a reason speaks of empty media
// ("media-empty-error", "media-empty-warning", ...), 144 otherwise.
std::uint8_t BiosStatusFromCups(const std::optional<CupsQueueState>& queue);

// A CUPS queue taking every printout as one raw job (the default
// destination for an empty name). The job is created by the first byte of a
// printout and finished by EndPrintout, so that a printout without bytes
// makes no job; a write the server refuses cancels it. The status comes
// from the server while no job is open; an open job answers 144 at once:
// the server has taken it and spools it whatever the queue does next, and
// the list printout asks once per item. Nothing waits for a sheet.
std::unique_ptr<PrinterPort> OpenCupsPrinter(std::string queue);

}  // namespace platform
