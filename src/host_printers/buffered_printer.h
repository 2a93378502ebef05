#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "pc/printer_port.h"

namespace host_printers {

// Gathers the bytes of a printout and hands them to the device in large
// writes: a card page is tens of thousands of small pieces, and one system
// call each would make printing to a file slow. The bytes go out when the
// buffer is full, before a status query of a device whose status follows
// them (so that the status speaks of everything sent), on Flush and at the
// end. What the device refuses it keeps or loses (HoldsRefusedBytes); the
// buffer drops its copy either way. A refusal while the status was asked is
// reported by the next Write or EndPrintout.
class BufferedPrinterPort : public pc::PrinterPort {
 public:
  // The item list of all 999 items goes out in one write, and with it one
  // look at a spool file's room (HostPrinter asks after each write).
  static constexpr std::size_t kDefaultCapacity = 256 * 1024;

  explicit BufferedPrinterPort(std::unique_ptr<pc::PrinterPort> device, std::size_t capacity = kDefaultCapacity);
  ~BufferedPrinterPort() override;
  BufferedPrinterPort(const BufferedPrinterPort&) = delete;
  BufferedPrinterPort& operator=(const BufferedPrinterPort&) = delete;

  // False when the buffer had to be sent and the device refused it.
  bool Write(std::string_view bytes) override;
  std::uint8_t Status() override;
  bool Flush() override;
  // Flushes, then ends the device's printout.
  bool EndPrintout() override;
  std::string_view FailureReason() const override { return device_->FailureReason(); }
  void NamePrintout(std::string_view title) override { device_->NamePrintout(title); }
  bool FeedsPaper() const override { return device_->FeedsPaper(); }
  bool HoldsRefusedBytes() const override { return device_->HoldsRefusedBytes(); }
  pc::PdfDocumentResult PrintPdfDocument(const std::string& path, std::string_view title) override {
    return device_->PrintPdfDocument(path, title);
  }
  // What the printout printed before it was given up goes out first, as far
  // as the device takes it.
  void AbandonPrintout() override;

 private:
  std::unique_ptr<pc::PrinterPort> device_;
  std::size_t capacity_;
  std::string pending_;
  bool refusedAtStatus_ = false;
};

}  // namespace host_printers
