#include "host_printers/printer_destination.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace host_printers {

namespace {

struct CupsForm {
  std::string_view prefix;
  PrinterDestination::Kind kind;
};

constexpr std::array<CupsForm, 3> kCupsForms = {{
    {"cups:", PrinterDestination::Kind::kCups},
    {"cups-raw:", PrinterDestination::Kind::kCupsRaw},
    {"cups-pdf:", PrinterDestination::Kind::kCupsPdf},
}};
constexpr std::string_view kTcpPrefix = "tcp:";
constexpr std::string_view kPdfPrefix = "pdf:";

[[noreturn]] void Refuse(std::string_view setting, std::string_view expected) {
  throw std::invalid_argument("TAFELINO_PRINTER=" + std::string(setting) + ": " + std::string(expected));
}

std::uint16_t ParsePort(std::string_view text, std::string_view setting) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port == 0 || port > 65535) {
    Refuse(setting, "expected tcp:HOST:PORT with a port from 1 to 65535");
  }
  return static_cast<std::uint16_t>(port);
}

// HOST:PORT, where an IPv6 address is written in brackets: [::1]:9100.
PrinterDestination ParseTcp(std::string_view address, std::string_view setting) {
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) Refuse(setting, "expected tcp:HOST:PORT");
  std::string_view host = address.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') Refuse(setting, "expected tcp:[ADDRESS]:PORT");
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    Refuse(setting, "an IPv6 address is written in brackets: tcp:[ADDRESS]:PORT");
  }
  return {PrinterDestination::Kind::kTcp, std::string(host), ParsePort(address.substr(colon + 1), setting)};
}

}  // namespace

PrinterDestination ParsePrinterDestination(std::string_view setting, const std::filesystem::path& dataDirectory) {
  using Kind = PrinterDestination::Kind;
  if (setting.empty()) return {Kind::kDevice, (dataDirectory / "lpt1.prn").string()};
  for (const CupsForm& form : kCupsForms) {
    if (setting.starts_with(form.prefix)) return {form.kind, std::string(setting.substr(form.prefix.size()))};
  }
  if (setting.starts_with(kTcpPrefix)) return ParseTcp(setting.substr(kTcpPrefix.size()), setting);
  if (setting.starts_with(kPdfPrefix)) {
    if (setting.size() == kPdfPrefix.size()) Refuse(setting, "expected pdf:DIRECTORY");
    return {Kind::kPdf, std::string(setting.substr(kPdfPrefix.size()))};
  }
  return {Kind::kDevice, std::string(setting)};
}

}  // namespace host_printers
