#pragma once

#include <filesystem>
#include <memory>

#include "platform/printer_port.h"

namespace platform {

// The printer port of the host, chosen by the environment variable
// TAFELINO_PRINTER: a printer device (raw bytes, status from the driver) or
// a file (bytes appended); unset, the file "lpt1.prn" in the data directory.
// Nothing is opened before the first byte is printed.
std::unique_ptr<PrinterPort> OpenHostPrinter(const std::filesystem::path& dataDirectory);

}  // namespace platform
