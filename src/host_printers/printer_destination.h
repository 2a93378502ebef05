#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host_printers {

// Where the printouts go, as the setting TAFELINO_PRINTER names it; the
// kinds are told apart by their word before the colon, whatever its case
// ("CUPS:laser"):
//   a path             a printer device or a spool file
//   cups:QUEUE         a CUPS queue: raw jobs for a raw queue, PDF jobs for
//                      any other ("cups:" the default destination)
//   cups-raw:QUEUE     a CUPS queue, always raw jobs ("cups-raw:" the default)
//   cups-pdf:QUEUE     a CUPS queue, always PDF jobs ("cups-pdf:" the default)
//   tcp:HOST:PORT      a network printer taking raw bytes (HOST may be [v6])
//   pdf:DIRECTORY      a numbered PDF file per printout
struct PrinterDestination {
  enum class Kind { kDevice, kCups, kCupsRaw, kCupsPdf, kTcp, kPdf };
  Kind kind = Kind::kDevice;
  // The path, the queue, the host or the directory.
  std::string target;
  std::uint16_t port = 0;  // kTcp only

  friend bool operator==(const PrinterDestination&, const PrinterDestination&) = default;
};

// The destination of a setting; unset or empty means the spool file
// "lpt1.prn" in the data directory. Throws std::invalid_argument, with a
// text for the user that shows the setting's control characters escaped,
// for a setting that names no destination it can use, also for a word
// before a colon that is none of the kinds ("cusp:laser", "lpt1:"): such a
// word is written as a URI's scheme (a letter, then letters, digits, '+',
// '-' or '.'), which a path that is meant ("./a:b", "/tmp/a:b") is not.
PrinterDestination ParsePrinterDestination(std::string_view setting, const std::filesystem::path& dataDirectory);

}  // namespace host_printers
