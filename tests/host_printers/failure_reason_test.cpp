// The reasons that name what is missing: the name from the setting shown in
// CP437 on the box's row, cut in its middle when it is too long.
#include "host_printers/failure_reason.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/printer_port.h"
#include "support/screen_text.h"

namespace {

using host_printers::NamingReason;
using testing_support::Cp;

struct ReasonCase {
  const char* name;
  std::string lead;
  std::string setting;  // as the environment gives it
  std::string shown;    // UTF-8
};

class NamingReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(NamingReasonTest, ShowsTheNameOnTheRow) {
  const std::string reason = NamingReason(GetParam().lead, GetParam().setting);
  EXPECT_EQ(reason, Cp(GetParam().shown));
  EXPECT_LE(reason.size(), pc::kFailureReasonWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamingReasonTest,
    ::testing::Values(
        ReasonCase{"Short", "Warteschlange fehlt: ", "laser", "Warteschlange fehlt: laser"},
        ReasonCase{"Umlaut", "Ordner fehlt: ", "/home/wirt/Ausdrücke", "Ordner fehlt: /home/wirt/Ausdrücke"},
        ReasonCase{"JustFits", "Ordner fehlt: ", "/home/wirt/ausdrucke/tageskart",
                   "Ordner fehlt: /home/wirt/ausdrucke/tageskart"},
        ReasonCase{"TooLongLosesItsMiddle", "Ordner fehlt: ", "/home/wirt/ausdrucke/2027/januar/tageskarten",
                   "Ordner fehlt: /home/wirt/au...ar/tageskarten"},
        ReasonCase{"ControlAndNoUtf8", "Name unbekannt: ", "dru\x1b[2J\xff", "Name unbekannt: dru?[2J?"},
        ReasonCase{"NotInCodePage437", "Name unbekannt: ",
                   "k\xc3\xbc"
                   "che\xe2\x82\xac\xf0\x9f\x8d\xb2",
                   "Name unbekannt: küche??"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
