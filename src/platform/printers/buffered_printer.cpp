/*
 * Gathers bytes in memory and passes them to the wrapped device once the capacity is reached, the
 * status is asked, the printout ends or the port is destroyed.
 */
#include "platform/printers/buffered_printer.h"

namespace platform {

BufferedPrinterPort::BufferedPrinterPort(std::unique_ptr<PrinterPort> device, std::size_t capacity)
    : device_(std::move(device)), capacity_(capacity) {
  pending_.reserve(capacity_);
}

BufferedPrinterPort::~BufferedPrinterPort() { Flush(); }

bool BufferedPrinterPort::Write(std::string_view bytes) {
  pending_.append(bytes);
  return pending_.size() < capacity_ || Flush();
}

std::uint8_t BufferedPrinterPort::Status() {
  Flush();
  return device_->Status();
}

bool BufferedPrinterPort::Flush() {
  if (pending_.empty()) return device_->Flush();
  const bool sent = device_->Write(pending_) && device_->Flush();
  // Emptied after a refused write too, so the next flush does not send these bytes again.
  pending_.clear();
  return sent;
}

bool BufferedPrinterPort::EndPrintout() {
  const bool flushed = Flush();
  return device_->EndPrintout() && flushed;
}

}  // namespace platform
