#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "host_printers/module/module_loader.h"
#include "host_printers/printer_destination.h"
#include "pc/printer_port.h"

namespace host_printers {

// The printer port of the host, chosen by the environment variable
// TAFELINO_PRINTER (see PrinterDestination): a path names a printer device (a
// character device such as /dev/lp0 or /dev/usb/lp0: raw bytes, status from
// the lp driver) or a file (bytes appended; status 144 while it can be
// written, 48 when it cannot); unset or empty, the file "lpt1.prn" in the
// data directory. Throws std::invalid_argument for a setting it cannot use,
// also for a path that CheckPrinterFile refuses.
// Nothing is opened here. A file is opened (and created) by the first byte
// printed, a device by the first status query or byte, since its status
// needs an open descriptor; then it stays open. After a refused write the
// port is closed and opened afresh by the next query or byte, so that a
// printer switched on again or a disk with room again is found.
// The bytes are gathered and sent in large writes (BufferedPrinterPort).
// The printers of the print libraries (CUPS, PDF) come from
// openLibraryPrinter: the program's printer module, loaded when they first
// print; the tests hand in the printers linked into them.
using LibraryPrinterOpener = std::unique_ptr<pc::PrinterPort> (*)(const PrinterDestination& destination);
std::unique_ptr<pc::PrinterPort> OpenHostPrinter(const std::filesystem::path& dataDirectory,
                                                 LibraryPrinterOpener openLibraryPrinter = OpenModulePrinter);

// The printer device or file at path itself, every Write one write(2).
std::unique_ptr<pc::PrinterPort> OpenPrinterDevice(const std::filesystem::path& path);

// Which lp driver reports the raw status: the parallel port driver (lp)
// gives the port's status register, the USB printer driver (usblp) the
// IEEE 1284 port status of the printer class.
enum class LpDriver { kParallel, kUsb };

// The BIOS status byte (bit 7 not busy, 6 acknowledge, 5 out of paper,
// 4 selected, 3 I/O error) for the raw status of LPGETSTATUS: the parallel
// port inverts acknowledge and error, USB has neither busy nor acknowledge.
constexpr std::uint8_t BiosStatusFromLp(LpDriver driver, int raw) {
  const auto bits = static_cast<std::uint8_t>(raw);
  if (driver == LpDriver::kUsb) return static_cast<std::uint8_t>(0x80 | ((bits & 0x38) ^ 0x08));
  return static_cast<std::uint8_t>((bits & 0xF8) ^ 0x48);
}

}  // namespace host_printers
