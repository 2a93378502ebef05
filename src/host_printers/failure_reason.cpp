/*
 * Joins lead and name into one row's text, shortening only the name.
 */
#include "host_printers/failure_reason.h"

#include <cstddef>

#include "base/middle_cut.h"
#include "host_printers/setting_text.h"
#include "pc/printer_port.h"

namespace host_printers {

std::string NamingReason(std::string_view lead, std::string_view name) {
  // Converted before the cut, so that the width counts CP437 bytes, one per column.
  return std::string(lead) + base::CutInTheMiddle(Cp437SettingText(name), pc::kFailureReasonWidth - lead.size());
}

}  // namespace host_printers
