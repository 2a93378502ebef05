// CUPS queues as the printer: the status byte for what the server reports,
// and a private scheduler of the test with raw queues whose jobs land in
// files, for the bytes and jobs of printouts and the status of queues that
// are missing, stopped or refuse jobs.
#include "platform/printers/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/private_cupsd.h"

namespace {

using platform::BiosStatusFromCups;
using platform::CupsQueueState;
using platform::OpenCupsPrinter;
using platform::PrinterPort;
using testing_support::PrivateCupsd;

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;
constexpr std::uint8_t kOutOfPaper = 40;
constexpr std::uint8_t kOffLine = 8;

// ---- the status byte ---------------------------------------------------------------

struct StatusCase {
  const char* name;
  std::optional<CupsQueueState> queue;
  std::uint8_t status;
};

class CupsStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CupsStatusTest, MapsTheQueueToTheBiosStatus) {
  EXPECT_EQ(BiosStatusFromCups(GetParam().queue), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, CupsStatusTest,
    ::testing::Values(StatusCase{"Unknown", std::nullopt, kNoPrinter},
                      StatusCase{"Idle", CupsQueueState{"3", "true", "none"}, kReady},
                      StatusCase{"Printing", CupsQueueState{"4", "true", "none"}, kReady},
                      StatusCase{"NothingReported", CupsQueueState{"", "", ""}, kReady},
                      StatusCase{"Stopped", CupsQueueState{"5", "true", "paused"}, kOffLine},
                      StatusCase{"RejectingJobs", CupsQueueState{"3", "false", "none"}, kOffLine},
                      StatusCase{"MediaEmptyError", CupsQueueState{"4", "true", "media-empty-error"}, kOutOfPaper},
                      StatusCase{"MediaEmptyWarningAmongOthers",
                                 CupsQueueState{"3", "true", "toner-low-warning,media-empty-warning"}, kOutOfPaper},
                      StatusCase{"StoppedOutOfPaper", CupsQueueState{"5", "true", "media-empty-error"}, kOffLine},
                      StatusCase{"OtherReason", CupsQueueState{"3", "true", "media-jam-error"}, kReady}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- against a private scheduler ---------------------------------------------------

constexpr const char* kQueue = "dots";

std::string AllByteValues() {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  return all;
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  CupsPrinterTest() {
    cupsSetServer(cupsd.Server().c_str());
    cupsd.AddRawQueue(kQueue);
  }
  ~CupsPrinterTest() override { cupsSetServer(nullptr); }

  PrivateCupsd cupsd;
};

// Every printout one job; EndPrintout without bytes in between makes none.
TEST_F(CupsPrinterTest, EveryPrintoutIsOneJobWithItsBytesUnchanged) {
  const std::unique_ptr<PrinterPort> printer = OpenCupsPrinter(kQueue);
  const std::string all = AllByteValues();
  const std::string second = "\x1b@ second\r\n\f";

  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write(all.substr(0, 128)));
  ASSERT_TRUE(printer->Write(all.substr(128)));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(printer->EndPrintout());
  ASSERT_TRUE(printer->Write(second));
  EXPECT_TRUE(printer->EndPrintout());

  EXPECT_EQ(cupsd.WaitForJobs(kQueue, 2), (std::vector<std::string>{all, second}));
  EXPECT_EQ(cupsd.JobCount(kQueue), 2u);
  EXPECT_FALSE(printer->FeedsPaper());
}

// The default is the second of two queues, so that neither the first nor
// the only one is taken for it.
TEST_F(CupsPrinterTest, TheDefaultDestinationIsUsedWithoutAName) {
  cupsd.AddRawQueue("kitchen");
  cupsd.Run({"lpadmin", "-d", "kitchen"});
  const std::unique_ptr<PrinterPort> printer = OpenCupsPrinter("");

  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write("to the default"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(cupsd.WaitForJobs("kitchen", 1), std::vector<std::string>{"to the default"});
  EXPECT_TRUE(cupsd.DeliveredJobs(kQueue).empty());
}

struct QueueCase {
  const char* name;
  std::vector<std::vector<std::string>> commands;  // run on the queue "dots"
  const char* queue;
  std::uint8_t status;
};

class CupsQueueStatusTest : public CupsPrinterTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(CupsQueueStatusTest, StatusComesFromTheServer) {
  for (const auto& command : GetParam().commands) cupsd.Run(command);
  EXPECT_EQ(OpenCupsPrinter(GetParam().queue)->Status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsQueueStatusTest,
                         ::testing::Values(QueueCase{"Ready", {}, kQueue, kReady},
                                           QueueCase{"Missing", {}, "nosuchqueue", kNoPrinter},
                                           QueueCase{"Disabled", {{"cupsdisable", kQueue}}, kQueue, kOffLine},
                                           QueueCase{"Rejecting", {{"cupsreject", kQueue}}, kQueue, kOffLine},
                                           QueueCase{"NoDefault", {}, "", kNoPrinter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsPrinterTest, AQueueWhoseDeviceIsOutOfPaperSaysSoUntilTheReasonIsCleared) {
  const std::unique_ptr<PrinterPort> printer = OpenCupsPrinter(kQueue);
  cupsd.SetStateReason(kQueue, "media-empty-error");
  EXPECT_EQ(printer->Status(), kOutOfPaper);
  cupsd.SetStateReason(kQueue, "none");
  EXPECT_EQ(printer->Status(), kReady);
}

TEST_F(CupsPrinterTest, AQueueThatRefusesJobsRefusesTheFirstWrite) {
  cupsd.Run({"cupsreject", kQueue});
  const std::unique_ptr<PrinterPort> missing = OpenCupsPrinter("nosuchqueue");
  const std::unique_ptr<PrinterPort> rejecting = OpenCupsPrinter(kQueue);
  EXPECT_FALSE(missing->Write("lost"));
  EXPECT_FALSE(rejecting->Write("lost"));
  EXPECT_TRUE(rejecting->EndPrintout());

  cupsd.Run({"cupsaccept", kQueue});
  ASSERT_TRUE(rejecting->Write("accepted again"));
  EXPECT_TRUE(rejecting->EndPrintout());
  EXPECT_EQ(cupsd.WaitForJobs(kQueue, 1), std::vector<std::string>{"accepted again"});
}

// The list printout asks once per item: an open job answers at once, and the
// job stays complete even when the queue is stopped meanwhile.
TEST_F(CupsPrinterTest, AnOpenJobIsReadyWhateverTheQueueDoesMeanwhile) {
  const std::unique_ptr<PrinterPort> printer = OpenCupsPrinter(kQueue);
  ASSERT_TRUE(printer->Write("held "));
  cupsd.Run({"cupsdisable", kQueue});
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write("job"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(printer->Status(), kOffLine);

  cupsd.Run({"cupsenable", kQueue});
  EXPECT_EQ(cupsd.WaitForJobs(kQueue, 1), std::vector<std::string>{"held job"});
}

// A server that goes away in mid-printout: the printout is not delivered,
// and the program learns it at the latest when it ends the printout.
TEST_F(CupsPrinterTest, AServerThatGoesAwayInMidPrintoutRefusesIt) {
  const std::unique_ptr<PrinterPort> printer = OpenCupsPrinter(kQueue);
  ASSERT_TRUE(printer->Write("begun"));
  cupsd.Stop();
  EXPECT_FALSE(printer->Write(std::string(256 * 1024, 'x')) && printer->EndPrintout());
  EXPECT_EQ(printer->Status(), kNoPrinter);
}

}  // namespace
