/*
 * Collects printer bytes in pending_ and hands them to the device in blocks, when capacity_ is
 * reached or a flush is due. Status may have to flush first but cannot report a failure itself, so
 * refusedAtStatus_ keeps it for a later Write or EndPrintout.
 */
#include "host_printers/buffered_printer.h"

#include <utility>

namespace host_printers {

BufferedPrinterPort::BufferedPrinterPort(std::unique_ptr<pc::PrinterPort> device, std::size_t capacity)
    : device_(std::move(device)), capacity_(capacity) {}

BufferedPrinterPort::~BufferedPrinterPort() { Flush(); }

bool BufferedPrinterPort::Write(std::string_view bytes) {
  if (std::exchange(refusedAtStatus_, false)) return false;
  // Taken at the first printout: most runs print nothing.
  if (pending_.capacity() < capacity_) pending_.reserve(capacity_);
  pending_.append(bytes);
  return pending_.size() < capacity_ || Flush();
}

std::uint8_t BufferedPrinterPort::Status() {
  if (device_->StatusFollowsTheBytes() && !Flush() && !device_->HoldsRefusedBytes()) refusedAtStatus_ = true;
  return device_->Status();
}

bool BufferedPrinterPort::Flush() {
  if (pending_.empty()) return device_->Flush();
  const bool sent = device_->Write(pending_) && device_->Flush();
  // Refused bytes are dropped as well, so the next flush does not send them again.
  pending_.clear();
  return sent;
}

bool BufferedPrinterPort::EndPrintout() {
  const bool flushed = Flush() && !std::exchange(refusedAtStatus_, false);
  return device_->EndPrintout() && flushed;
}

void BufferedPrinterPort::AbandonPrintout() {
  Flush();
  refusedAtStatus_ = false;
  device_->AbandonPrintout();
}

}  // namespace host_printers
