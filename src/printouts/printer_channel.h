#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "pc/printer_port.h"
#include "screen_base/program_context.h"
#include "store/tables.h"

namespace printouts {

using pc::kReadyStatus;

// Thrown by the channel's writes when the printer refuses bytes after a
// printout has begun and has not kept them. A printer that keeps them (a
// file or device) shows the printer error dialog instead: Enter sends them
// on from where they stopped, ESC gives the printout up.
class PrinterWriteFailed : public std::runtime_error {
 public:
  PrinterWriteFailed() : std::runtime_error("the printer refused the data") {}
};

// The line end of the printouts.
inline constexpr std::string_view kLineEnd = "\r\n";

// Text (CP437 bytes) and line ends (kLineEnd) over the printer channel.
void WriteText(screen_base::ProgramContext& context, std::string_view text);
void WriteLineEnd(screen_base::ProgramContext& context);

// The three bytes of the function's on- or off-sequence, zeros included, in
// one write.
void SendControl(screen_base::ProgramContext& context, store::PrinterFunction function, bool on);

// The BIOS printer status of port 0.
std::uint8_t QueryPrinterStatus(screen_base::ProgramContext& context);

// True when the printer is ready, possibly after the user has put it right
// in the printer error dialog (Enter); false when the user abandons the
// printout there (ESC), which drops what the printer kept of it. The dialog
// shows the printer's reason, when it gives one for the status, on a row of
// its own above the keys. The screen is as it was afterwards.
bool PrinterReady(screen_base::ProgramContext& context);

// Runs one printout, named title (CP437: "Tageskarte 4.1.2027"), which the
// printer gives the jobs or documents it makes of it. A write the printer refuses and does not keep ends it
// at once and shows a message until a key is pressed, and so does a
// printout the printer could not deliver at its end, with the printer's
// reason below the message when it gives one for either; the screen is
// restored afterwards. ESC in the printer error dialog after a refusal the
// printer kept ends it without a message. Returns false in those cases.
// Nothing else is affected: the data in memory and on disk stay as they
// are.
bool RunPrintout(screen_base::ProgramContext& context, std::string_view title, const std::function<void()>& printout);

}  // namespace printouts
