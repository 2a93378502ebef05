// Reading the printer setting: which destination each form names, and the
// settings that name none.
#include "host_printers/printer_destination.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/case_names.h"

namespace {

using host_printers::ParsePrinterDestination;
using host_printers::PrinterDestination;
using Kind = PrinterDestination::Kind;

// One setting and the destination it has to parse to. The expected value is written as kind, then
// target, then port; the port is given for the tcp cases and left at its default for the rest, so
// a stray port on a device or queue would fail the comparison too.
struct DestinationCase {
  std::string setting;
  PrinterDestination expected;
};

class PrinterDestinationParse : public testing::TestWithParam<DestinationCase> {};

TEST_P(PrinterDestinationParse, NamesTheDestination) {
  // The data directory shows up in one expectation, that of the empty setting, which becomes
  // /data/lpt1.prn. A relative name such as druck.prn has to come back unchanged, not joined to
  // /data.
  EXPECT_EQ(ParsePrinterDestination(GetParam().setting, "/data"), GetParam().expected);
}

// The word before the first colon chooses the kind, in upper or lower case, and the rest is kept
// as it stands: cups-pdf:cups-raw:x is the queue "cups-raw:x". The colon belongs to a file name
// when a slash comes before it (./tcp:x, /tmp/a:b) or when what precedes it does not begin with a
// letter (1a:b, :x, -x:y). An IPv6 address loses its brackets, so [::1]:65535 gives the host ::1.
// Ports 1 and 65535 are the ends of the range.
INSTANTIATE_TEST_SUITE_P(Settings, PrinterDestinationParse,
                         testing::Values(DestinationCase{"", {Kind::kDevice, "/data/lpt1.prn"}},
                                         DestinationCase{"/dev/usb/lp0", {Kind::kDevice, "/dev/usb/lp0"}},
                                         DestinationCase{"druck.prn", {Kind::kDevice, "druck.prn"}},
                                         DestinationCase{"./tcp:x", {Kind::kDevice, "./tcp:x"}},
                                         DestinationCase{"cups:", {Kind::kCups, ""}},
                                         DestinationCase{"cups:Kueche_Epson", {Kind::kCups, "Kueche_Epson"}},
                                         DestinationCase{"cups-raw:", {Kind::kCupsRaw, ""}},
                                         DestinationCase{"cups-raw:Kueche_Epson", {Kind::kCupsRaw, "Kueche_Epson"}},
                                         DestinationCase{"cups-pdf:", {Kind::kCupsPdf, ""}},
                                         DestinationCase{"cups-pdf:Buero", {Kind::kCupsPdf, "Buero"}},
                                         DestinationCase{"cups-pdf:cups-raw:x", {Kind::kCupsPdf, "cups-raw:x"}},
                                         DestinationCase{"./cups:x", {Kind::kDevice, "./cups:x"}},
                                         DestinationCase{"./cusp:laser", {Kind::kDevice, "./cusp:laser"}},
                                         DestinationCase{"/tmp/a:b", {Kind::kDevice, "/tmp/a:b"}},
                                         DestinationCase{"karten/x:1", {Kind::kDevice, "karten/x:1"}},
                                         DestinationCase{"1a:b", {Kind::kDevice, "1a:b"}},
                                         DestinationCase{":x", {Kind::kDevice, ":x"}},
                                         DestinationCase{"-x:y", {Kind::kDevice, "-x:y"}},
                                         DestinationCase{"CUPS:laser", {Kind::kCups, "laser"}},
                                         DestinationCase{"Cups-Raw:Epson", {Kind::kCupsRaw, "Epson"}},
                                         DestinationCase{"CUPS-PDF:", {Kind::kCupsPdf, ""}},
                                         DestinationCase{"TCP:drucker:9100", {Kind::kTcp, "drucker", 9100}},
                                         DestinationCase{"Pdf:/Karten", {Kind::kPdf, "/Karten"}},
                                         DestinationCase{"tcp:192.168.1.20:9100", {Kind::kTcp, "192.168.1.20", 9100}},
                                         DestinationCase{"tcp:drucker.lan:1", {Kind::kTcp, "drucker.lan", 1}},
                                         DestinationCase{"tcp:[::1]:65535", {Kind::kTcp, "::1", 65535}},
                                         DestinationCase{"pdf:/home/wirt/karten", {Kind::kPdf, "/home/wirt/karten"}}),
                         [](const auto& info) { return testing_support::CaseName(info.param.setting); });

// Settings whose kind is known but whose remainder cannot be used.
class PrinterDestinationRefused : public testing::TestWithParam<std::string> {};

TEST_P(PrinterDestinationRefused, SaysWhatIsExpected) {
  try {
    ParsePrinterDestination(GetParam(), "/data");
    // FAIL records the failure and returns without throwing, so the handler below sees only what
    // the parser throws. An exception of another type leaves the test body and fails the test.
    FAIL() << "accepted " << GetParam();
  } catch (const std::invalid_argument& error) {
    // rfind with position 0 can match only at the start, so this checks a prefix: the setting as
    // it was given, then ": expected". That works because no parameter here holds a backslash or a
    // control byte, which the message would show escaped.
    EXPECT_EQ(std::string(error.what()).rfind("TAFELINO_PRINTER=" + GetParam() + ": expected", 0), 0u) << error.what();
  }
}

// Each part of HOST:PORT is missing or malformed in turn. Ports 0 and 65536 lie just outside the
// range, and 91x has valid digits followed by something else, which a number reader that stops at
// the first non-digit would take as 91. An empty remainder is refused for pdf:, though cups:
// accepts one.
INSTANTIATE_TEST_SUITE_P(Settings, PrinterDestinationRefused,
                         testing::Values("tcp:", "tcp:host", "tcp::9100", "tcp:host:", "tcp:host:0", "tcp:host:65536",
                                         "tcp:host:91x", "tcp:host:-1", "tcp:[::1:9100", "tcp:[]:9100", "pdf:"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST(PrinterDestinationRefusedV6, AskForBrackets) {
  // Without brackets, the colons of the address ::1 cannot be told from the one before the port.
  // Only the exception's type is checked here, not its wording.
  EXPECT_THROW(ParsePrinterDestination("tcp:::1:9100", "/data"), std::invalid_argument);
}

// Gives the parser's message as a plain string, so that a test can compare all of it. A setting
// that is taken gives "accepted", which equals none of the expected messages and therefore fails
// the comparison with a readable text.
std::string RefusalOf(const std::string& setting) {
  try {
    ParsePrinterDestination(setting, "/data");
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "accepted";
}

TEST(PrinterDestinationUnknownKind, IsRefusedWithTheKnownKinds) {
  // The advice at the end puts ./ before the setting; the table of accepted settings holds that
  // same ./cusp:laser as a device.
  EXPECT_EQ(RefusalOf("cusp:laser"),
            "TAFELINO_PRINTER=cusp:laser: no printer of the kind \"cusp:\", expected cups:, cups-raw:, cups-pdf:, "
            "tcp: or pdf: (a file whose name has a colon is written ./cusp:laser)");
}

// A word as a URI's scheme is written, before the first colon.
class PrinterDestinationUnknownKinds : public testing::TestWithParam<std::string> {};

TEST_P(PrinterDestinationUnknownKinds, AreRefused) {
  EXPECT_EQ(RefusalOf(GetParam()).rfind("TAFELINO_PRINTER=", 0), 0u) << GetParam();
  // The setting is not looked for in the message, because C:\drucker appears there with its
  // backslash doubled.
  EXPECT_NE(RefusalOf(GetParam()).find(": no printer of the kind"), std::string::npos) << RefusalOf(GetParam());
}

// A scheme word starts with a letter and may go on with digits, plus, minus and dots, so
// druck.prn:2 is refused although it looks like a file name. pdfs: and tcpip: begin with a known
// kind, so matching only the start of the word would wrongly take them.
INSTANTIATE_TEST_SUITE_P(Settings, PrinterDestinationUnknownKinds,
                         testing::Values("lpt1:", "LPT1:", "C:\\drucker", "ipp://drucker/printers/x", "cups-laser:x",
                                         "cups+raw:x", "druck.prn:2", "x:", "pdfs:/tmp", "tcpip:host:9100"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

// The case carries its own name, since these settings consist largely of bytes that a test name
// cannot hold.
struct EscapeCase {
  const char* name;
  std::string setting;
  std::string message;
};

class PrinterDestinationEscapes : public testing::TestWithParam<EscapeCase> {};

// The terminal shows the message: a control character in it would be a
// command. A backslash is doubled, so that every escape is seen as one.
TEST_P(PrinterDestinationEscapes, ShowControlBytesEscaped) {
  EXPECT_EQ(RefusalOf(GetParam().setting), GetParam().message);
}

// One control byte becomes four visible characters, as 0x1b becomes \x1b. The pair c2 9b is valid
// UTF-8 for a control character, and both its bytes are escaped; c3 bc is a printable umlaut and
// stays, while the lone ff is no UTF-8 and is escaped. The literals are split after \x9b because a
// hex escape would otherwise swallow the digits 31 that follow. In the last case the setting
// appears twice, and both places must be escaped.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterDestinationEscapes,
    testing::Values(
        EscapeCase{"Escape", "tcp:\x1b[2J", "TAFELINO_PRINTER=tcp:\\x1b[2J: expected tcp:HOST:PORT"},
        EscapeCase{"LineEndAndDelete", "tcp:host\r\n:1\x7f",
                   "TAFELINO_PRINTER=tcp:host\\x0d\\x0a:1\\x7f: expected tcp:HOST:PORT with a port from 1 to 65535"},
        EscapeCase{"C1ControlInUtf8",
                   "tcp:\xc2\x9b"
                   "31m:",
                   "TAFELINO_PRINTER=tcp:\\xc2\\x9b"
                   "31m:: expected tcp:HOST:PORT with a port from 1 to 65535"},
        EscapeCase{"NoUtf8BackslashAndUmlaut", "tcp:\xff\\B\xc3\xbc:",
                   "TAFELINO_PRINTER=tcp:\\xff\\\\B\xc3\xbc:: expected tcp:HOST:PORT with a port from 1 to 65535"},
        EscapeCase{"AfterAnUnknownKind", "cusp:\x1b[2J",
                   "TAFELINO_PRINTER=cusp:\\x1b[2J: no printer of the kind \"cusp:\", expected cups:, cups-raw:, "
                   "cups-pdf:, tcp: or pdf: (a file whose name has a colon is written ./cusp:\\x1b[2J)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
