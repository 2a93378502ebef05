#include "host_printers/failure_reason.h"

#include <cstddef>

#include "host_printers/setting_text.h"
#include "pc/printer_port.h"

namespace host_printers {

namespace {

constexpr std::string_view kCut = "...";

}  // namespace

std::string NamingReason(std::string_view lead, std::string_view name) {
  std::string shown = Cp437SettingText(name);
  const std::size_t room = pc::kFailureReasonWidth - lead.size();
  if (shown.size() > room) {
    const std::size_t head = (room - kCut.size()) / 2;
    const std::size_t tail = room - kCut.size() - head;
    shown = shown.substr(0, head) + std::string(kCut) + shown.substr(shown.size() - tail);
  }
  return std::string(lead) + shown;
}

}  // namespace host_printers
