#pragma once

#include <string>
#include <string_view>

namespace host_printers {

// A printer's reason for the user (pc::PrinterPort::FailureReason) that
// names what is missing: the lead, CP437 text such as "Warteschlange fehlt:
// ", and the name as the setting gives it, shown in CP437
// (Cp437SettingText). A name too long for the row loses its middle to
// "...", so that its beginning and its end stay in view.
// Pre: the lead leaves room for the cut name.
std::string NamingReason(std::string_view lead, std::string_view name);

}  // namespace host_printers
