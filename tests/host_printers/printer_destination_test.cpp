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

struct DestinationCase {
  std::string setting;
  PrinterDestination expected;
};

class PrinterDestinationParse : public testing::TestWithParam<DestinationCase> {};

TEST_P(PrinterDestinationParse, NamesTheDestination) {
  EXPECT_EQ(ParsePrinterDestination(GetParam().setting, "/data"), GetParam().expected);
}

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
                                         DestinationCase{"cups-laser:x", {Kind::kDevice, "cups-laser:x"}},
                                         DestinationCase{"tcp:192.168.1.20:9100", {Kind::kTcp, "192.168.1.20", 9100}},
                                         DestinationCase{"tcp:drucker.lan:1", {Kind::kTcp, "drucker.lan", 1}},
                                         DestinationCase{"tcp:[::1]:65535", {Kind::kTcp, "::1", 65535}},
                                         DestinationCase{"pdf:/home/wirt/karten", {Kind::kPdf, "/home/wirt/karten"}}),
                         [](const auto& info) { return testing_support::CaseName(info.param.setting); });

class PrinterDestinationRefused : public testing::TestWithParam<std::string> {};

TEST_P(PrinterDestinationRefused, SaysWhatIsExpected) {
  try {
    ParsePrinterDestination(GetParam(), "/data");
    FAIL() << "accepted " << GetParam();
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()).rfind("TAFELINO_PRINTER=" + GetParam() + ": expected", 0), 0u) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, PrinterDestinationRefused,
                         testing::Values("tcp:", "tcp:host", "tcp::9100", "tcp:host:", "tcp:host:0", "tcp:host:65536",
                                         "tcp:host:91x", "tcp:host:-1", "tcp:[::1:9100", "tcp:[]:9100", "pdf:"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST(PrinterDestinationRefusedV6, AskForBrackets) {
  EXPECT_THROW(ParsePrinterDestination("tcp:::1:9100", "/data"), std::invalid_argument);
}

}  // namespace
