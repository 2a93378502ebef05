#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/printer_port.h"

namespace host_printers {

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

// Whether a queue takes the ESC/P bytes to the printer as they are. A queue
// is raw when its make and model says so ("Local Raw Printer", which CUPS
// reports for a queue set up without a driver, or any other name with
// "Raw"), or when it has no driver at all: no PPD on the server and not
// driverless. Driverless is a printer CUPS found on the network (the
// printer-type bit CUPS_PRINTER_DISCOVERED) or a queue whose make and model
// says "IPP Everywhere" or "driverless", as the PPDs that CUPS and
// cups-filters generate for such printers do. Every other queue has a driver
// that wants a document (a PPD for a laser or inkjet printer, a driverless
// printer) and turns ESC/P into garbage. makeAndModel and printerType are
// the values of "printer-make-and-model" and "printer-type" (decimal); hasPpd
// is asked only when those two leave the question open.
bool IsRawQueue(std::string_view makeAndModel, std::string_view printerType, const std::function<bool()>& hasPpd);

// What a CUPS printer makes of each printout.
enum class CupsJobFormat {
  kByQueue,  // judged for each printout when it begins: raw bytes for a raw queue, else a PDF
  kRaw,      // the ESC/P bytes as they are
  kPdf,      // rendered as the pdf: printer renders it
};

// A CUPS queue taking every printout as one job (the default destination for
// an empty name): the ESC/P bytes as a raw job, or the printout rendered as
// one application/pdf job. The first byte of a printout decides which, from
// what the server tells of the queue then, and begins it: a raw job is
// created at once and takes the bytes as they come; a PDF job can only be
// rendered from the complete printout, so its bytes are gathered and the job
// is created, sent and finished by EndPrintout. A printout without bytes
// makes no job, nor does a PDF printout with nothing printed; a write the
// server refuses cancels the job, and so does a PDF that cannot be rendered
// (FailureReason names the package of the missing fonts). The first byte is
// refused when there is no such queue, and also when the queue takes no
// jobs. Each job, and the PDF in it, is titled as the printout is named
// ("tafelino" when it is not). The status comes from the server while
// no printout is begun; a begun one answers 144 at once: the server has
// taken its job, or will take the gathered printout, whatever the queue does
// next, and the list printout asks once per item. A queue the server does
// not know is 48 with the reason "Warteschlange fehlt: QUEUE" ("Keine
// Standard-Warteschlange" when there is no default), a server that does
// not answer 48 with "CUPS antwortet nicht: SERVER". Nothing waits for a
// sheet. A finished PDF document is printed as one application/pdf job of
// its own where a printout would be rendered as a PDF (a raw queue does not
// take it), refused with the same reasons for a queue that is missing, and
// with "Auftrag abgelehnt: QUEUE" when the server does not take the job.
std::unique_ptr<pc::PrinterPort> OpenCupsPrinter(std::string queue, CupsJobFormat format);

}  // namespace host_printers
