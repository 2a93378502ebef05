/*
 * Reads the printer setting into a kind, a target and, for tcp, a port. An empty setting gives the
 * default spool file, and one without a leading scheme word is taken whole as a path. Otherwise
 * the word selects the kind from a table and the rest after the colon is parsed for that kind. The
 * full setting travels along through the parsers so that every refusal can quote it.
 */
#include "host_printers/printer_destination.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "base/ascii_case.h"
#include "host_printers/setting_text.h"

namespace host_printers {

namespace {

using Kind = PrinterDestination::Kind;

struct Scheme {
  std::string_view name;
  Kind kind;
};

// kDevice has no word here: it is what remains when a setting has no scheme.
constexpr std::array<Scheme, 5> kSchemes = {{
    {"cups", Kind::kCups},
    {"cups-raw", Kind::kCupsRaw},
    {"cups-pdf", Kind::kCupsPdf},
    {"tcp", Kind::kTcp},
    {"pdf", Kind::kPdf},
}};
// Text for the user only, so a new entry in kSchemes must be added here by hand.
constexpr std::string_view kKnownSchemes = "cups:, cups-raw:, cups-pdf:, tcp: or pdf:";

[[noreturn]] void Refuse(std::string_view setting, std::string_view expected) {
  throw std::invalid_argument("TAFELINO_PRINTER=" + EscapedSettingText(setting) + ": " + std::string(expected));
}

// Plain ASCII ranges, independent of the locale: a byte of an umlaut before the colon makes the
// setting a path.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSchemeCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; }

// The word before the first colon, when the setting begins with one as a
// URI begins with its scheme: a letter, then letters, digits, '+', '-' or
// '.'. A path that begins with '/' or '.', or has a '/' before its first
// colon, has none ("./cups:x", "/tmp/a:b", "karten/x:1"), nor one without a
// colon ("druck.prn").
std::optional<std::string_view> SchemeWord(std::string_view setting) {
  const std::size_t colon = setting.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsLetter(setting.front())) return std::nullopt;
  const std::string_view word = setting.substr(0, colon);
  for (const char c : word) {
    if (!IsSchemeCharacter(c)) return std::nullopt;
  }
  return word;
}

std::uint16_t ParsePort(std::string_view text, std::string_view setting) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars takes no sign or leading blank and stops at the first non-digit, so the end is
  // compared to refuse "9100x". Numbers too large for unsigned come back as an error, and the
  // range check comes before the cast, which would turn 65536 into 0.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port == 0 || port > 65535) {
    Refuse(setting, "expected tcp:HOST:PORT with a port from 1 to 65535");
  }
  return static_cast<std::uint16_t>(port);
}

// HOST:PORT, where an IPv6 address is written in brackets: [::1]:9100.
PrinterDestination ParseTcp(std::string_view address, std::string_view setting) {
  // The last colon separates the port, as an IPv6 address has colons of its own: "[::1]:9100"
  // gives the host "::1" and port 9100. Refusing a colon at position 0 also ensures that the host
  // has a first character to look at.
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) Refuse(setting, "expected tcp:HOST:PORT");
  std::string_view host = address.substr(0, colon);
  if (host.front() == '[') {
    // Less than three characters means empty brackets or a lone one. What stands between them is
    // not checked as an address.
    if (host.size() < 3 || host.back() != ']') Refuse(setting, "expected tcp:[ADDRESS]:PORT");
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    Refuse(setting, "an IPv6 address is written in brackets: tcp:[ADDRESS]:PORT");
  }
  return {Kind::kTcp, std::string(host), ParsePort(address.substr(colon + 1), setting)};
}

PrinterDestination ParseSchemed(const Scheme& scheme, std::string_view rest, std::string_view setting) {
  if (scheme.kind == Kind::kTcp) return ParseTcp(rest, setting);
  // Only the directory is required; an empty queue name passes through as an empty target, which
  // stands for the default destination.
  if (scheme.kind == Kind::kPdf && rest.empty()) Refuse(setting, "expected pdf:DIRECTORY");
  return {scheme.kind, std::string(rest)};
}

}  // namespace

PrinterDestination ParsePrinterDestination(std::string_view setting, const std::filesystem::path& dataDirectory) {
  if (setting.empty()) return {Kind::kDevice, (dataDirectory / "lpt1.prn").string()};
  const std::optional<std::string_view> word = SchemeWord(setting);
  if (!word) return {Kind::kDevice, std::string(setting)};
  for (const Scheme& scheme : kSchemes) {
    if (base::EqualIgnoringAsciiCase(*word, scheme.name)) {
      // The added 1 skips the colon: "CUPS:laser" leaves "laser".
      return ParseSchemed(scheme, setting.substr(word->size() + 1), setting);
    }
  }
  // Refuse does not return, so the function needs no result here. A mistyped word thus ends in an
  // error instead of a spool file of that name.
  Refuse(setting, "no printer of the kind \"" + EscapedSettingText(*word) + ":\", expected " +
                      std::string(kKnownSchemes) + " (a file whose name has a colon is written ./" +
                      EscapedSettingText(setting) + ")");
}

}  // namespace host_printers
