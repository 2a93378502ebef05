#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "host_printers/name_lookup.h"
#include "pc/printer_port.h"

namespace host_printers {

// The longest wait for the resolver's answer of a printer's host name.
inline constexpr std::chrono::milliseconds kNameLookupLimit{3000};

// A network printer that takes raw bytes on a TCP port (9100 by custom), one
// connection per printout. The first status query or byte of a printout
// connects; the status is 144 while connected and 48 when the host cannot
// be resolved or reached or refuses the connection, with the reason naming
// the host: "Name unbekannt: HOST", "DNS antwortet nicht: HOST" (no answer
// within lookupLimit), "Keine Verbindung: HOST:PORT". The name is looked up
// with lookup (TimedNameLookup); a connection attempt gives up after a few
// seconds, so that a printer switched off does not hold the screen. A
// refused write (the printer has closed the connection)
// closes it; the next query or byte connects afresh. EndPrintout shuts the
// sending side, waits a few seconds at most for the printer to close its
// side, so that every byte has reached it, and closes the connection.
// Nothing waits for a sheet: the printer's own state is not visible here.
std::unique_ptr<pc::PrinterPort> OpenTcpPrinter(std::string host, std::uint16_t port, NameLookup lookup = ::getaddrinfo,
                                                std::chrono::milliseconds lookupLimit = kNameLookupLimit);

}  // namespace host_printers
