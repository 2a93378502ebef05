// The real program in a pseudo-terminal prints the settings protocol with
// the printer test (F9, F2, F2) to a network printer and to a CUPS raw
// queue: each receives exactly the bytes a spool file gets for the same
// keys, as one connection or one job named after the printout; a CUPS
// queue with a driver receives one PDF job of the pages the spool file's
// bytes make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_tools.h"
#include "support/private_cupsd.h"
#include "support/tcp_printer_listener.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

using Environment = decltype(PtyOptions::environment);

constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kQueue = "epson";

bool ShowsAnywhere(const PtyTerminal& terminal, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

void WaitForAnywhere(PtyTerminal& terminal, const std::string& text) {
  ASSERT_TRUE(terminal.WaitFor([&] { return ShowsAnywhere(terminal, text); })) << "waiting for: " << text;
}

// Starts the program on a fresh data directory with the environment, prints
// the settings protocol from the printer parameters screen and ends the
// program, so that every printout is complete.
void PrintTheProtocol(const Environment& environment) {
  testing_support::TempDirectory data;
  PtyOptions options;
  options.workingDirectory = data.Path();
  options.environment = environment;
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);
  terminal.Send(kF9);
  WaitForAnywhere(terminal, "Drücken Sie den gewünschten Kennbuchstaben");
  terminal.Send(kF2);
  WaitForAnywhere(terminal, "[F2]  Ausdruck Einstellungsprotokoll / Druckertest");
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitUntilInputRead());
  terminal.Send(kEscape);
  WaitForAnywhere(terminal, "Drücken Sie den gewünschten Kennbuchstaben");
  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  EXPECT_FALSE(ShowsAnywhere(terminal, "Druck wurde abgebrochen."));
  EXPECT_EQ(terminal.Bells(), 0);
}

class NetworkPrintingTest : public ::testing::Test {
 protected:
  // The protocol as a spool file receives it.
  void SetUp() override {
    const std::string spool = (spoolDirectory.Path() / "lpt1.prn").string();
    ASSERT_NO_FATAL_FAILURE(PrintTheProtocol({{"TAFELINO_PRINTER", spool}}));
    expected = spoolDirectory.Read("lpt1.prn");
    ASSERT_GT(expected.size(), 1000u);
  }

  testing_support::TempDirectory spoolDirectory;
  std::string expected;
};

TEST_F(NetworkPrintingTest, ANetworkPrinterReceivesTheSpoolFilesBytesOnOneConnection) {
  testing_support::TcpPrinterListener printer;
  const std::string setting = "tcp:" + printer.Address() + ":" + std::to_string(printer.Port());

  ASSERT_NO_FATAL_FAILURE(PrintTheProtocol({{"TAFELINO_PRINTER", setting}}));

  const std::vector<std::string> printouts = printer.WaitForPrintouts(1);
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_TRUE(printouts[0] == expected) << printouts[0].size() << " bytes, expected " << expected.size();
  EXPECT_EQ(printer.Accepted(), 1u);
}

TEST_F(NetworkPrintingTest, ACupsQueueReceivesTheSpoolFilesBytesAsOneJob) {
  testing_support::PrivateCupsd cupsd;
  cupsd.AddRawQueue(kQueue);

  ASSERT_NO_FATAL_FAILURE(
      PrintTheProtocol({{"CUPS_SERVER", cupsd.Server()}, {"TAFELINO_PRINTER", std::string("cups:") + kQueue}}));

  const std::vector<std::string> jobs = cupsd.WaitForJobs(kQueue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0] == expected) << jobs[0].size() << " bytes, expected " << expected.size();
  EXPECT_EQ(cupsd.JobCount(kQueue), 1u);
  EXPECT_EQ(cupsd.JobTitles(kQueue), std::vector<std::string>{"Druckereinstellungen"});
}

TEST_F(NetworkPrintingTest, ACupsQueueWithADriverReceivesTheSpoolFilesPagesAsOnePdfJob) {
  testing_support::PrivateCupsd cupsd;
  cupsd.AddDriverQueue(kQueue);
  std::string rendered;
  host_printers::pdf::EscpToPdf converter([&rendered](std::string_view pdf) {
    rendered.append(pdf);
    return true;
  });
  converter.Feed(expected);
  converter.Finish();
  const pdf_tests::PageLines pages = pdf_tests::PdfPagesOf(rendered);
  ASSERT_FALSE(pages.empty());

  ASSERT_NO_FATAL_FAILURE(
      PrintTheProtocol({{"CUPS_SERVER", cupsd.Server()}, {"TAFELINO_PRINTER", std::string("cups:") + kQueue}}));

  const std::vector<std::string> jobs = cupsd.WaitForJobs(kQueue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[0]), pages);
  EXPECT_EQ(cupsd.JobFormats(kQueue), std::vector<std::string>{"application/pdf"});
}

}  // namespace
}  // namespace e2e
