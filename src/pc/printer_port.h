#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The status bytes of the BIOS printer service that the host's printers
// report themselves: ready, and no printer there (selected and out of paper,
// which the program shows as "kein Drucker vorhanden !").
inline constexpr std::uint8_t kReadyStatus = 144;
inline constexpr std::uint8_t kNoPrinterStatus = 48;

// The longest reason a printer gives for a failed printout: one line of the
// box that tells the user the printout was abandoned.
inline constexpr std::size_t kFailureReasonWidth = 44;

// What became of a finished PDF document given to the printer.
enum class PdfDocumentOutcome {
  kNotTaken,  // the destination takes the ESC/P bytes only; nothing was sent
  kPrinted,   // the destination has taken it as a job
  kRefused,   // it takes PDF but did not take this one (FailureReason says why)
};

struct PdfDocumentResult {
  PdfDocumentOutcome outcome = PdfDocumentOutcome::kNotTaken;
  std::string printer;  // kPrinted: the name of what took it (a queue's), CP437
};

// The first parallel port (LPT1) in raw mode: every byte value 0..255 goes
// to the printer unchanged, and the BIOS printer service reports its status
// byte (bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected, 3 I/O
// error, 0 time-out; 144 = ready).
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Sends the bytes in order; false when the device refused them (a printer
  // switched off in mid-page, a full disk under a spool file).
  virtual bool Write(std::string_view bytes) = 0;
  virtual std::uint8_t Status() = 0;
  // Sends what the port still holds back; false when the device refused it.
  virtual bool Flush() { return true; }
  // Whether a refused Write, Flush or EndPrintout left the bytes the device
  // did not take waiting in the port: a port that keeps them sends them
  // first, from where they stopped, when it is next asked for its status or
  // given bytes, and reports a status other than 144 while it cannot. A port
  // that keeps nothing has lost them with its printout.
  virtual bool HoldsRefusedBytes() const { return false; }
  // The user gave the printout up: what the port sends of it ends here, and
  // bytes it holds after a refusal are dropped.
  virtual void AbandonPrintout() {}
  // Whether the status must follow the bytes sent before it, so that a port
  // that gathers bytes sends them before it asks: a printer runs out of
  // paper as it prints them. A spool file's room is asked for once after
  // each write; bytes it refuses later wait in its port.
  virtual bool StatusFollowsTheBytes() const { return true; }
  // The printout is complete: the program waits for a key or has finished
  // it. A destination that takes printouts as jobs (a print queue, a
  // network connection, a PDF file) closes the current one here; false when
  // it could not be delivered.
  virtual bool EndPrintout() { return Flush(); }
  // Why the last Status other than 144, or the last Write or EndPrintout
  // that returned false, failed, when the device knows more than that it
  // failed and the user can put it right (the queue or the directory that
  // is missing): a line of CP437 text, at most kFailureReasonWidth
  // characters; empty otherwise. It is asked right after the call that
  // failed.
  virtual std::string_view FailureReason() const { return {}; }
  // The title of the printouts from now on, until it is given anew (the
  // daily card, a list): CP437 text. A destination that takes printouts
  // as jobs or documents (a print queue, a PDF file) names them with it; the
  // bytes sent are the same either way.
  virtual void NamePrintout(std::string_view /*title*/) {}
  // Whether a sheet leaves the device after a form feed, so that waiting for
  // it makes sense; a spool file takes every page at once.
  virtual bool FeedsPaper() const { return true; }
  // Prints the finished PDF file at the path (a typeset card) as one
  // document of its own, titled with the CP437 title, when the destination
  // takes PDF (a print queue with a driver). A destination that takes ESC/P
  // bytes only (a printer device, a spool file, a network printer, a raw
  // queue) does not take it. It is given between printouts; a refusal's
  // reason is asked of FailureReason right after.
  virtual PdfDocumentResult PrintPdfDocument(const std::string& /*path*/, std::string_view /*title*/) { return {}; }
};

}  // namespace pc
