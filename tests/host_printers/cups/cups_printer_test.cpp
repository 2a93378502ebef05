// CUPS queues as the printer: the status byte for what the server reports,
// the judgement of a queue as raw, and a private scheduler of the test with
// raw queues and queues with a driver whose jobs land in files, for the
// bytes, PDFs and jobs of printouts and the status of queues that are
// missing, stopped or refuse jobs.
#include "host_printers/cups/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_printers/host_printer.h"
#include "host_printers/module/module_contents.h"
#include "host_printers/module/module_loader.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_tools.h"
#include "support/no_fonts.h"
#include "support/private_cupsd.h"
#include "support/scoped_environment.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using host_printers::BiosStatusFromCups;
using host_printers::CupsJobFormat;
using host_printers::CupsQueueState;
using host_printers::IsRawQueue;
using host_printers::OpenCupsPrinter;
using pc::PrinterPort;
using testing_support::PrivateCupsd;
using testing_support::TempDirectory;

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

// ---- raw or not ---------------------------------------------------------------------

constexpr unsigned kDiscovered = 0x1000000;  // CUPS_PRINTER_DISCOVERED

struct DriverCase {
  const char* name;
  const char* makeAndModel;
  std::string printerType;
  std::optional<bool> hasPpd;  // std::nullopt: the answer must not be needed
  bool raw;
};

class RawQueueTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(RawQueueTest, JudgesTheQueueByItsDriver) {
  const DriverCase& c = GetParam();
  bool asked = false;
  const bool raw = IsRawQueue(c.makeAndModel, c.printerType, [&] {
    asked = true;
    return c.hasPpd.value_or(false);
  });
  EXPECT_EQ(raw, c.raw);
  EXPECT_EQ(asked, c.hasPpd.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Queues, RawQueueTest,
    ::testing::Values(
        DriverCase{"LocalRawPrinter", "Local Raw Printer", "4", std::nullopt, true},
        DriverCase{"RawQueueOfAnotherTool", "Raw Queue", "", std::nullopt, true},
        DriverCase{"LaserWithItsPpd", "HP LaserJet 4250 Postscript (recommended)", "8425556", true, false},
        DriverCase{"IppEverywhere", "Brother HL-L2350DW series - IPP Everywhere", "4180", std::nullopt, false},
        DriverCase{"CupsFiltersDriverless", "HP OfficeJet 8010, driverless, cups-filters 1.28.17", "", std::nullopt,
                   false},
        DriverCase{"FoundOnTheNetwork", "Canon TS5000 series", std::to_string(kDiscovered | 4), std::nullopt, false},
        DriverCase{"NoPpdNoName", "", "", false, true}, DriverCase{"NoPpdButAName", "Epson LX-350", "4", false, true},
        DriverCase{"UnreadableType", "", "x", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- against a private scheduler ---------------------------------------------------

constexpr const char* kQueue = "dots";
constexpr const char* kDriverQueue = "office";
const std::string kBoldOn("\x1b\x45\x00", 3);
const std::string kBoldOff("\x1b\x46\x00", 3);
// A printout of one sheet and the text its PDF shows.
const std::string kPrintout = kBoldOn + "Tageskarte" + kBoldOff + "\r\nGulaschsuppe\r\n\f";
const pdf_tests::PageLines kPrintoutText = {{"Tageskarte", "Gulaschsuppe"}};
constexpr const char* kPdfFormat = "application/pdf";
constexpr const char* kRawFormat = "application/vnd.cups-raw";

std::string AllByteValues() {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  return all;
}

std::unique_ptr<pc::PrinterPort> ByQueue(const std::string& queue) {
  return OpenCupsPrinter(queue, CupsJobFormat::kByQueue);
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
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kQueue);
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
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue("");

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
  std::string reason;
};

class CupsQueueStatusTest : public CupsPrinterTest, public ::testing::WithParamInterface<QueueCase> {};

// A queue that is not there is named.
TEST_P(CupsQueueStatusTest, StatusComesFromTheServer) {
  for (const auto& command : GetParam().commands) cupsd.Run(command);
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(GetParam().queue);
  EXPECT_EQ(printer->Status(), GetParam().status);
  EXPECT_EQ(printer->FailureReason(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, CupsQueueStatusTest,
    ::testing::Values(QueueCase{"Ready", {}, kQueue, kReady, ""},
                      QueueCase{"Missing", {}, "nosuchqueue", kNoPrinter, "Warteschlange fehlt: nosuchqueue"},
                      QueueCase{"MissingWithALongName",
                                {},
                                "kueche_epson_lx350_am_durchgang",
                                kNoPrinter,
                                "Warteschlange fehlt: kueche_eps..._durchgang"},
                      QueueCase{"Disabled", {{"cupsdisable", kQueue}}, kQueue, kOffLine, ""},
                      QueueCase{"Rejecting", {{"cupsreject", kQueue}}, kQueue, kOffLine, ""},
                      QueueCase{"NoDefault", {}, "", kNoPrinter, "Keine Standard-Warteschlange"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsPrinterTest, AQueueWhoseDeviceIsOutOfPaperSaysSoUntilTheReasonIsCleared) {
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kQueue);
  cupsd.SetStateReason(kQueue, "media-empty-error");
  EXPECT_EQ(printer->Status(), kOutOfPaper);
  cupsd.SetStateReason(kQueue, "none");
  EXPECT_EQ(printer->Status(), kReady);
}

TEST_F(CupsPrinterTest, AQueueThatRefusesJobsRefusesTheFirstWrite) {
  cupsd.Run({"cupsreject", kQueue});
  const std::unique_ptr<pc::PrinterPort> missing = ByQueue("nosuchqueue");
  const std::unique_ptr<pc::PrinterPort> rejecting = ByQueue(kQueue);
  EXPECT_FALSE(missing->Write("lost"));
  EXPECT_EQ(missing->FailureReason(), "Warteschlange fehlt: nosuchqueue");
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
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kQueue);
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
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kQueue);
  ASSERT_TRUE(printer->Write("begun"));
  cupsd.Stop();
  EXPECT_FALSE(printer->Write(std::string(256 * 1024, 'x')) && printer->EndPrintout());
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_TRUE(printer->FailureReason().starts_with("CUPS antwortet nicht: ")) << printer->FailureReason();
}

// Each job, and the PDF in a PDF job, has the title the program named the
// printout with (CP437); a printout it did not name is "tafelino".
TEST_F(CupsPrinterTest, EveryJobIsTitledAsItsPrintoutIsNamed) {
  cupsd.AddDriverQueue(kDriverQueue);
  const std::unique_ptr<pc::PrinterPort> raw = ByQueue(kQueue);
  const std::unique_ptr<pc::PrinterPort> pdf = ByQueue(kDriverQueue);
  ASSERT_TRUE(raw->Write(kPrintout));
  EXPECT_TRUE(raw->EndPrintout());
  raw->NamePrintout("Speisekarte Seite 3");
  ASSERT_TRUE(raw->Write(kPrintout));
  EXPECT_TRUE(raw->EndPrintout());
  pdf->NamePrintout(testing_support::Cp("Getränkekarte Seite 2"));
  ASSERT_TRUE(pdf->Write(kPrintout));
  EXPECT_TRUE(pdf->EndPrintout());

  EXPECT_EQ(cupsd.JobTitles(kQueue), (std::vector<std::string>{"tafelino", "Speisekarte Seite 3"}));
  EXPECT_EQ(cupsd.JobTitles(kDriverQueue), std::vector<std::string>{"Getränkekarte Seite 2"});
  const std::vector<std::string> jobs = cupsd.WaitForJobs(kDriverQueue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  const TempDirectory dir;
  dir.Write("job.pdf", jobs[0]);
  EXPECT_EQ(pdf_tests::PdfTitle(dir / "job.pdf"), "Getränkekarte Seite 2");
}

// ---- raw jobs and PDF jobs -----------------------------------------------------------

// A raw queue and a queue with a driver, the default destination being the
// raw one, for each form of the setting; the printout goes through the
// host's printer as the program sends it.
struct FormatCase {
  const char* name;
  const char* setting;
  const char* queue;  // where the job arrives
  bool pdf;
};

class CupsJobFormatTest : public CupsPrinterTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CupsJobFormatTest, TheQueueOrTheSettingDecidesBetweenRawBytesAndAPdf) {
  cupsd.AddDriverQueue(kDriverQueue);
  cupsd.Run({"lpadmin", "-d", kQueue});
  const TempDirectory data;
  const testing_support::ScopedEnvironmentVariable setting("TAFELINO_PRINTER", GetParam().setting);
  const std::unique_ptr<pc::PrinterPort> printer =
      host_printers::OpenHostPrinter(data.Path(), host_printers::OpenLibraryPrinter);

  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write(kPrintout));
  EXPECT_TRUE(printer->EndPrintout());

  const std::vector<std::string> jobs = cupsd.WaitForJobs(GetParam().queue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  if (GetParam().pdf) {
    EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[0]), kPrintoutText);
  } else {
    EXPECT_EQ(jobs[0], kPrintout);
  }
  EXPECT_EQ(cupsd.JobFormats(GetParam().queue), std::vector<std::string>{GetParam().pdf ? kPdfFormat : kRawFormat});
  EXPECT_EQ(cupsd.JobCount(kQueue) + cupsd.JobCount(kDriverQueue), 1u);
  EXPECT_TRUE(data.FileNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CupsJobFormatTest,
    ::testing::Values(FormatCase{"RawQueue", "cups:dots", kQueue, false},
                      FormatCase{"DriverQueue", "cups:office", kDriverQueue, true},
                      FormatCase{"DefaultRawQueue", "cups:", kQueue, false},
                      FormatCase{"RawForcedOnTheDriverQueue", "cups-raw:office", kDriverQueue, false},
                      FormatCase{"PdfForcedOnTheRawQueue", "cups-pdf:dots", kQueue, true},
                      FormatCase{"PdfForcedOnTheDefault", "cups-pdf:", kQueue, true},
                      FormatCase{"RawForcedOnTheDefault", "cups-raw:", kQueue, false},
                      FormatCase{"PdfForcedOnTheDriverQueue", "cups-pdf:office", kDriverQueue, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each printout one PDF job of its own pages; a printout with nothing on
// the paper makes none.
TEST_F(CupsPrinterTest, AQueueWithADriverGetsEachPrintoutAsOnePdfJob) {
  cupsd.AddDriverQueue(kDriverQueue);
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);

  ASSERT_TRUE(printer->Write(kPrintout.substr(0, 5)));
  ASSERT_TRUE(printer->Write(kPrintout.substr(5)));
  EXPECT_TRUE(printer->EndPrintout());
  ASSERT_TRUE(printer->Write(kBoldOn + "\r\n"));
  EXPECT_TRUE(printer->EndPrintout());
  ASSERT_TRUE(printer->Write("Seite 1\fSeite 2\f"));
  EXPECT_TRUE(printer->EndPrintout());

  const std::vector<std::string> jobs = cupsd.WaitForJobs(kDriverQueue, 2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[0]), kPrintoutText);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[1]), (pdf_tests::PageLines{{"Seite 1"}, {"Seite 2"}}));
  EXPECT_EQ(cupsd.JobCount(kDriverQueue), 2u);
}

// The queue is judged anew for every printout.
TEST_F(CupsPrinterTest, AQueueThatGetsADriverGetsPdfFromTheNextPrintoutOn) {
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kQueue);
  ASSERT_TRUE(printer->Write(kPrintout));
  EXPECT_TRUE(printer->EndPrintout());
  cupsd.AddDriverQueue(kQueue);
  ASSERT_TRUE(printer->Write(kPrintout));
  EXPECT_TRUE(printer->EndPrintout());

  const std::vector<std::string> jobs = cupsd.WaitForJobs(kQueue, 2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], kPrintout);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[1]), kPrintoutText);
}

// A printout gathered for a PDF is ready whatever the queue does, as an
// open raw job is, and is delivered once the queue runs again.
TEST_F(CupsPrinterTest, AGatheredPrintoutIsReadyWhateverTheQueueDoesMeanwhile) {
  cupsd.AddDriverQueue(kDriverQueue);
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);
  ASSERT_TRUE(printer->Write(kPrintout.substr(0, 10)));
  cupsd.Run({"cupsdisable", kDriverQueue});
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write(kPrintout.substr(10)));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(printer->Status(), kOffLine);

  cupsd.Run({"cupsenable", kDriverQueue});
  const std::vector<std::string> jobs = cupsd.WaitForJobs(kDriverQueue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[0]), kPrintoutText);
}

TEST_F(CupsPrinterTest, AQueueWithADriverThatRefusesJobsRefusesTheFirstWrite) {
  cupsd.AddDriverQueue(kDriverQueue);
  cupsd.Run({"cupsreject", kDriverQueue});
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);
  EXPECT_FALSE(printer->Write("lost"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(cupsd.JobCount(kDriverQueue), 0u);
}

// No job is made of a printout that cannot be rendered; the user learns
// which package is missing. With the fonts back the next one is printed.
TEST_F(CupsPrinterTest, WithoutTheFontsAPdfPrintoutFailsAndNamesTheMissingPackage) {
  cupsd.AddDriverQueue(kDriverQueue);
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);
  {
    const testing_support::NoFonts noFonts;
    ASSERT_TRUE(printer->Write(kPrintout));
    EXPECT_FALSE(printer->EndPrintout());
    EXPECT_EQ(printer->FailureReason(), "PDF nicht erstellt: fonts-dejavu-core fehlt");
    EXPECT_EQ(printer->Status(), kReady);
  }
  EXPECT_EQ(cupsd.JobCount(kDriverQueue), 0u);

  ASSERT_TRUE(printer->Write(kPrintout));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(printer->FailureReason(), "");
  const std::vector<std::string> jobs = cupsd.WaitForJobs(kDriverQueue, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(pdf_tests::PdfPagesOf(jobs[0]), kPrintoutText);
}

TEST_F(CupsPrinterTest, AServerThatGoesAwayBeforeAPdfPrintoutEndsRefusesIt) {
  cupsd.AddDriverQueue(kDriverQueue);
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);
  ASSERT_TRUE(printer->Write(kPrintout));
  cupsd.Stop();
  EXPECT_FALSE(printer->EndPrintout());
  EXPECT_EQ(printer->FailureReason(), "");
  EXPECT_EQ(printer->Status(), kNoPrinter);
}

// ---- finished PDF documents -----------------------------------------------------------

using pc::PdfDocumentOutcome;

// A typeset card as the export program leaves it: a PDF file.
class CupsDocumentTest : public CupsPrinterTest {
 protected:
  CupsDocumentTest() {
    cupsd.AddDriverQueue(kDriverQueue);
    cupsd.Run({"lpadmin", "-d", kQueue});
    host_printers::pdf::EscpToPdf converter(
        [this](std::string_view bytes) {
          document.append(bytes);
          return true;
        },
        "Karte");
    converter.Feed(kPrintout);
    converter.Finish();
    files.Write("karte-03.pdf", document);
  }

  std::string File() const { return (files / "karte-03.pdf").string(); }

  std::string document;
  TempDirectory files;
};

// Through the host's printer as the program holds it, for each form of the
// setting: a queue that renders printouts as PDF prints the file as it is,
// one that takes raw bytes does not take it, a missing queue refuses it.
struct DocumentCase {
  const char* name;
  const char* setting;
  PdfDocumentOutcome outcome;
  const char* printer;  // kPrinted: the queue named, where the job arrives
  const char* reason;
};

class CupsDocumentOutcomeTest : public CupsDocumentTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(CupsDocumentOutcomeTest, APdfDocumentIsPrintedWhereTheQueueTakesPdf) {
  const DocumentCase& c = GetParam();
  const TempDirectory data;
  const testing_support::ScopedEnvironmentVariable setting("TAFELINO_PRINTER", c.setting);
  const std::unique_ptr<pc::PrinterPort> printer =
      host_printers::OpenHostPrinter(data.Path(), host_printers::OpenLibraryPrinter);

  const pc::PdfDocumentResult result = printer->PrintPdfDocument(File(), testing_support::Cp("Tageskarte Über"));
  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(printer->FailureReason(), c.reason);
  if (c.outcome != PdfDocumentOutcome::kPrinted) {
    EXPECT_EQ(cupsd.JobCount(kQueue) + cupsd.JobCount(kDriverQueue), 0u);
    return;
  }
  EXPECT_EQ(result.printer, c.printer);
  EXPECT_EQ(cupsd.JobFormats(c.printer), std::vector<std::string>{kPdfFormat});
  EXPECT_EQ(cupsd.JobTitles(c.printer), std::vector<std::string>{"Tageskarte Über"});
  EXPECT_EQ(cupsd.WaitForJobs(c.printer, 1), std::vector<std::string>{document}) << "the file as it is";
  EXPECT_EQ(cupsd.JobCount(kQueue) + cupsd.JobCount(kDriverQueue), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CupsDocumentOutcomeTest,
    ::testing::Values(
        DocumentCase{"DriverQueue", "cups:office", PdfDocumentOutcome::kPrinted, kDriverQueue, ""},
        DocumentCase{"PdfForcedOnTheDriverQueue", "cups-pdf:office", PdfDocumentOutcome::kPrinted, kDriverQueue, ""},
        DocumentCase{"RawQueue", "cups:dots", PdfDocumentOutcome::kNotTaken, "", ""},
        DocumentCase{"DefaultRawQueue", "cups:", PdfDocumentOutcome::kNotTaken, "", ""},
        DocumentCase{"RawForcedOnTheDriverQueue", "cups-raw:office", PdfDocumentOutcome::kNotTaken, "", ""},
        DocumentCase{"MissingQueue", "cups:nirgends", PdfDocumentOutcome::kRefused, "",
                     "Warteschlange fehlt: nirgends"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsDocumentTest, AQueueThatRefusesJobsRefusesTheDocumentAndIsNamed) {
  cupsd.Run({"cupsreject", kDriverQueue});
  const std::unique_ptr<pc::PrinterPort> printer = ByQueue(kDriverQueue);
  EXPECT_EQ(printer->PrintPdfDocument(File(), "Tageskarte").outcome, PdfDocumentOutcome::kRefused);
  EXPECT_EQ(printer->FailureReason(), "Auftrag abgelehnt: office");
  EXPECT_EQ(cupsd.JobCount(kDriverQueue), 0u);

  cupsd.Run({"cupsaccept", kDriverQueue});
  EXPECT_EQ(printer->PrintPdfDocument(File(), "Tageskarte").outcome, PdfDocumentOutcome::kPrinted);
  EXPECT_EQ(printer->FailureReason(), "");
  EXPECT_EQ(cupsd.WaitForJobs(kDriverQueue, 1), std::vector<std::string>{document});
}

// The program's stand-in loads the module for the document.
TEST_F(CupsDocumentTest, TheModulePrinterPrintsTheDocument) {
  const std::unique_ptr<pc::PrinterPort> printer = host_printers::OpenModulePrinterFrom(
      {host_printers::PrinterDestination::Kind::kCups, kDriverQueue}, {TAFELINO_PRINTER_MODULE});
  const pc::PdfDocumentResult result = printer->PrintPdfDocument(File(), "Tageskarte");
  EXPECT_EQ(result.outcome, PdfDocumentOutcome::kPrinted);
  EXPECT_EQ(result.printer, kDriverQueue);
  EXPECT_EQ(cupsd.WaitForJobs(kDriverQueue, 1), std::vector<std::string>{document});
}

}  // namespace
