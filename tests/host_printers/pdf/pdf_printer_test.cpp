// The pdf: printer: a numbered PDF file per printout in a temporary
// directory, never over an existing file, nothing for an empty printout,
// its status, and a file that cannot be written.
#include "host_printers/pdf/pdf_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_printers/host_printer.h"
#include "host_printers/module/module_contents.h"
#include "host_printers/pdf/pdf_tools.h"
#include "support/file_size_limit.h"
#include "support/no_fonts.h"
#include "support/scoped_environment.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using pc::PrinterPort;
using testing_support::TempDirectory;

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;
const std::string kBoldOn("\x1b\x45\x00", 3);
const std::string kFormFeed("\x0c\x00\x00", 3);

std::vector<std::string> TextOf(const fs::path& pdf) {
  const pdf_tests::PageLines pages = pdf_tests::PdfPages(pdf);
  return pages.empty() ? std::vector<std::string>{} : pages.front();
}

// A printout of one page with the text on its first line.
bool Print(pc::PrinterPort& printer, const std::string& text) {
  return printer.Write(kBoldOn + text + "\r\n" + kFormFeed) && printer.EndPrintout();
}
using testing_support::FileSizeLimit;

TEST(PdfPrinter, EachPrintoutIsTheNextNumberAfterTheHighestThere) {
  TempDirectory dir;
  dir.Write("ausdruck-0007.pdf", "alt");
  dir.Write("ausdruck-0002.pdf", "alt");
  dir.Write("ausdruck-99x.pdf", "kein Ausdruck");
  dir.Write("notiz.txt", "");
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());

  EXPECT_TRUE(Print(*printer, "Erster Ausdruck"));
  EXPECT_TRUE(Print(*printer, "Zweiter Ausdruck"));

  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"ausdruck-0002.pdf", "ausdruck-0007.pdf", "ausdruck-0008.pdf",
                                                       "ausdruck-0009.pdf", "ausdruck-99x.pdf", "notiz.txt"}));
  EXPECT_EQ(TextOf(dir / "ausdruck-0008.pdf"), std::vector<std::string>{"Erster Ausdruck"});
  EXPECT_EQ(TextOf(dir / "ausdruck-0009.pdf"), std::vector<std::string>{"Zweiter Ausdruck"});
  EXPECT_EQ(dir.Read("ausdruck-0007.pdf"), "alt");
}

// Numbers go on past four digits.
TEST(PdfPrinter, NumbersGoOnPast9999) {
  TempDirectory dir;
  dir.Write("ausdruck-9999.pdf", "alt");
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(Print(*printer, "danach"));
  EXPECT_TRUE(dir.Exists("ausdruck-10000.pdf"));
}

// A number too large for the printouts, or one that is not plain digits,
// is no printout's: such files neither stop the printouts nor set their
// numbers.
TEST(PdfPrinter, NamesThatAreNoPlainNumberInRangeAreLeftAside) {
  TempDirectory dir;
  for (const char* name : {"ausdruck-9223372036854775807.pdf", "ausdruck-99999999999999999999.pdf",
                           "ausdruck-1000000000.pdf", "ausdruck--5.pdf", "ausdruck-+7.pdf", "ausdruck- 8.pdf",
                           "ausdruck-0x10.pdf", "ausdruck-0000.pdf", "ausdruck-.pdf", "ausdruck-0003.pdf"}) {
    dir.Write(name, "alt");
  }
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(Print(*printer, "danach"));
  EXPECT_EQ(TextOf(dir / "ausdruck-0004.pdf"), std::vector<std::string>{"danach"});
}

// Once the last number is taken, the lowest free one is next.
TEST(PdfPrinter, AfterTheLastNumberTheLowestFreeOneIsNext) {
  TempDirectory dir;
  for (const char* name : {"ausdruck-999999999.pdf", "ausdruck-0001.pdf", "ausdruck-0002.pdf", "ausdruck-0004.pdf"}) {
    dir.Write(name, "alt");
  }
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(Print(*printer, "erste Luecke"));
  EXPECT_TRUE(Print(*printer, "zweite Luecke"));
  EXPECT_EQ(TextOf(dir / "ausdruck-0003.pdf"), std::vector<std::string>{"erste Luecke"});
  EXPECT_EQ(TextOf(dir / "ausdruck-0005.pdf"), std::vector<std::string>{"zweite Luecke"});
  EXPECT_EQ(dir.Read("ausdruck-999999999.pdf"), "alt");
}

// The title the program names the printout with (CP437), in the PDF's
// document information; "Ausdruck" for a printout without one.
TEST(PdfPrinter, EachPdfIsTitledAsItsPrintoutIsNamed) {
  TempDirectory dir;
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(Print(*printer, "ohne Titel"));
  printer->NamePrintout(testing_support::Cp("Getränkekarte Seite 2"));
  EXPECT_TRUE(Print(*printer, "mit Titel"));
  EXPECT_EQ(pdf_tests::PdfTitle(dir / "ausdruck-0001.pdf"), "Ausdruck");
  EXPECT_EQ(pdf_tests::PdfTitle(dir / "ausdruck-0002.pdf"), "Getränkekarte Seite 2");
}

// The program ends a printout before every key wait, mostly with nothing
// written; a printout abandoned after its first control codes has nothing
// on the paper either.
TEST(PdfPrinter, APrintoutWithNothingPrintedMakesNoFile) {
  TempDirectory dir;
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(printer->Write(kBoldOn + "\r\n"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(dir.FileNames().empty());
  EXPECT_TRUE(Print(*printer, "jetzt"));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"ausdruck-0001.pdf"});
}

// Whether the reason is the lead and then the path, its middle cut if need
// be: the end of the path stays in view.
bool NamesThePath(std::string_view reason, std::string_view lead, const fs::path& path) {
  return reason.starts_with(lead) && reason.ends_with(path.filename().native());
}

// The reason names the directory that is missing or is none.
TEST(PdfPrinter, StatusIsReadyWhileTheDirectoryCanBeWritten) {
  TempDirectory dir;
  dir.Write("datei", "");
  const auto ready = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_EQ(ready->Status(), kReady);
  EXPECT_EQ(ready->FailureReason(), "");
  const auto file = host_printers::OpenPdfPrinter(dir / "datei");
  EXPECT_EQ(file->Status(), kNoPrinter);
  EXPECT_TRUE(NamesThePath(file->FailureReason(), "Kein Ordner: ", dir / "datei")) << file->FailureReason();
  const auto later = host_printers::OpenPdfPrinter(dir / "spaeter");
  EXPECT_EQ(later->Status(), kNoPrinter);
  EXPECT_TRUE(NamesThePath(later->FailureReason(), "Ordner fehlt: ", dir / "spaeter")) << later->FailureReason();
  EXPECT_FALSE(dir.Exists("spaeter"));  // nothing is created
  fs::create_directory(dir / "spaeter");
  EXPECT_EQ(later->Status(), kReady);
  EXPECT_EQ(later->FailureReason(), "");
  EXPECT_FALSE(later->FeedsPaper());
}

TEST(PdfPrinter, ADirectoryThatCannotBeWrittenIsNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDirectory dir;
  fs::create_directory(dir / "gesperrt");
  fs::permissions(dir / "gesperrt", fs::perms::owner_read | fs::perms::owner_exec);
  const auto printer = host_printers::OpenPdfPrinter(dir / "gesperrt");
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_TRUE(NamesThePath(printer->FailureReason(), "Ordner schreibgeschützt: ", dir / "gesperrt"))
      << printer->FailureReason();
  fs::permissions(dir / "gesperrt", fs::perms::owner_all);
}

// Status and Flush come between the items of a list: nothing is rendered
// before the printout ends.
TEST(PdfPrinter, OnlyTheEndOfThePrintoutRendersIt) {
  TempDirectory dir;
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  EXPECT_TRUE(printer->Write("Seite 1\f"));
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_TRUE(printer->Flush());
  EXPECT_TRUE(printer->Write("Seite 2\f"));
  EXPECT_TRUE(dir.FileNames().empty());
  EXPECT_TRUE(printer->EndPrintout());
  const pdf_tests::PageLines pages = pdf_tests::PdfPages(dir / "ausdruck-0001.pdf");
  EXPECT_EQ(pages, (pdf_tests::PageLines{{"Seite 1"}, {"Seite 2"}}));
}

TEST(PdfPrinter, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  TempDirectory dir;
  fs::create_directory(dir / "pdf");
  const auto printer = host_printers::OpenPdfPrinter(dir / "pdf");
  {
    const FileSizeLimit full(512);  // less than any PDF
    EXPECT_FALSE(Print(*printer, "verloren"));
  }
  EXPECT_TRUE(fs::is_empty(dir / "pdf"));
  EXPECT_EQ(printer->FailureReason(), "");  // not for want of the fonts
  // The failed printout is gone; the next one is number 1.
  EXPECT_TRUE(Print(*printer, "wieder da"));
  EXPECT_EQ(TextOf(dir / "pdf" / "ausdruck-0001.pdf"), std::vector<std::string>{"wieder da"});

  EXPECT_TRUE(printer->Write("weg"));
  fs::remove_all(dir / "pdf");
  EXPECT_FALSE(printer->EndPrintout());
  EXPECT_TRUE(NamesThePath(printer->FailureReason(), "Ordner fehlt: ", dir / "pdf")) << printer->FailureReason();
  EXPECT_EQ(printer->Status(), kNoPrinter);
}

// The user learns which package is missing; the fonts back, the next
// printout is rendered and the reason is gone.
TEST(PdfPrinter, WithoutTheFontsThePrintoutFailsAndNamesTheMissingPackage) {
  TempDirectory dir;
  const auto printer = host_printers::OpenPdfPrinter(dir.Path());
  {
    const testing_support::NoFonts noFonts;
    EXPECT_FALSE(Print(*printer, "ohne Schrift"));
    EXPECT_EQ(printer->FailureReason(), "PDF nicht erstellt: fonts-dejavu-core fehlt");
  }
  EXPECT_TRUE(dir.FileNames().empty());
  EXPECT_TRUE(Print(*printer, "mit Schrift"));
  EXPECT_EQ(printer->FailureReason(), "");
  EXPECT_EQ(TextOf(dir / "ausdruck-0001.pdf"), std::vector<std::string>{"mit Schrift"});
}

// TAFELINO_PRINTER for one test, put back as it was afterwards.
class PrinterVariable : public testing_support::ScopedEnvironmentVariable {
 public:
  explicit PrinterVariable(const std::string& value) : ScopedEnvironmentVariable("TAFELINO_PRINTER", value) {}
};

// Through the host's printer with its buffer: the bytes of a status query
// reach the PDF printer, which still renders only at the end.
TEST(PdfPrinter, TheSettingPdfDirectoryChoosesIt) {
  TempDirectory data;
  TempDirectory pdfs;
  const PrinterVariable setting("pdf:" + pdfs.Path().string());
  const auto printer = host_printers::OpenHostPrinter(data.Path(), host_printers::OpenLibraryPrinter);
  EXPECT_FALSE(printer->FeedsPaper());
  EXPECT_TRUE(printer->Write("Tagesessen"));
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_TRUE(pdfs.FileNames().empty());
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(pdfs.FileNames(), std::vector<std::string>{"ausdruck-0001.pdf"});
  EXPECT_EQ(TextOf(pdfs / "ausdruck-0001.pdf"), std::vector<std::string>{"Tagesessen"});
  EXPECT_TRUE(data.FileNames().empty());
}

}  // namespace
