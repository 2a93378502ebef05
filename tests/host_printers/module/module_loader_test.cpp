// The printers of the printer module: the module built beside the program,
// loaded by the first status query; a module that is not there or cannot
// be loaded, which leaves a printer that refuses the first byte with the
// reason; and a module that appears later.
#include "host_printers/module/module_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host_printers/pdf/pdf_tools.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host_printers::PrinterDestination;
using pc::PrinterPort;
using testing_support::TempDirectory;

constexpr std::uint8_t kReady = 144;
const fs::path kBuiltModule = TAFELINO_PRINTER_MODULE;

PrinterDestination PdfFilesIn(const TempDirectory& dir) { return {PrinterDestination::Kind::kPdf, dir.Path()}; }

// A shared library that is no printer module: the C library.
fs::path CLibrary() {
  Dl_info info{};
  ::dladdr(reinterpret_cast<void*>(&::write), &info);
  return info.dli_fname;
}

std::unique_ptr<pc::PrinterPort> PrinterFrom(const PrinterDestination& destination, const fs::path& module) {
  return host_printers::OpenModulePrinterFrom(destination, {module});
}

TEST(ModulePrinter, TheBuiltModuleGivesThePrinterOfTheDestination) {
  const TempDirectory pdfs;
  const TempDirectory elsewhere;
  // The first path that holds a module is taken.
  const auto printer =
      host_printers::OpenModulePrinterFrom(PdfFilesIn(pdfs), {elsewhere / "tafelino-printers.so", kBuiltModule});
  printer->NamePrintout("Tageskarte 4.1.2027");  // before the module is loaded
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_FALSE(printer->FeedsPaper());
  ASSERT_TRUE(printer->Write("Tagesessen\r\n"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(printer->FailureReason(), "");
  ASSERT_EQ(pdfs.FileNames(), std::vector<std::string>{"ausdruck-0001.pdf"});
  const pdf_tests::PageLines pages = pdf_tests::PdfPages(pdfs / "ausdruck-0001.pdf");
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(pages[0], std::vector<std::string>{"Tagesessen"});
  EXPECT_EQ(pdf_tests::PdfTitle(pdfs / "ausdruck-0001.pdf"), "Tageskarte 4.1.2027");
}

TEST(ModulePrinter, AModuleThatCannotBeLoadedRefusesTheFirstByteWithTheReason) {
  const TempDirectory dir;
  dir.Write("kein-modul.so", "nur Text");
  struct Case {
    const char* what;
    fs::path module;
    std::string_view reason;
  };
  const std::vector<Case> cases = {
      {"no file there", dir / "tafelino-printers.so", host_printers::kPrinterModuleMissing},
      {"no shared library", dir / "kein-modul.so", host_printers::kPrinterModuleUnusable},
      {"a library without the entry", CLibrary(), host_printers::kPrinterModuleUnusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory pdfs;
    const auto printer = PrinterFrom(PdfFilesIn(pdfs), c.module);
    EXPECT_TRUE(printer->EndPrintout()) << "nothing begun, nothing to end";
    EXPECT_EQ(printer->Status(), kReady) << "the printout begins";
    EXPECT_FALSE(printer->Write("Tagesessen"));
    EXPECT_EQ(printer->FailureReason(), c.reason);
    EXPECT_TRUE(printer->Flush());
    EXPECT_TRUE(printer->EndPrintout());
    EXPECT_FALSE(printer->FeedsPaper());
    EXPECT_EQ(printer->PrintPdfDocument((dir / "karte.pdf").string(), "Tageskarte").outcome,
              pc::PdfDocumentOutcome::kRefused);
    EXPECT_EQ(printer->FailureReason(), c.reason);
    EXPECT_TRUE(pdfs.FileNames().empty());
  }
}

TEST(ModulePrinter, AModuleInstalledMeanwhileIsFoundByTheNextByte) {
  const TempDirectory dir;
  const TempDirectory pdfs;
  const fs::path module = dir / "tafelino-printers.so";
  const auto printer = PrinterFrom(PdfFilesIn(pdfs), module);
  EXPECT_FALSE(printer->Write("zu früh"));
  fs::copy_file(kBuiltModule, module);
  ASSERT_TRUE(printer->Write("Tagesessen\r\n"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(pdfs.FileNames(), std::vector<std::string>{"ausdruck-0001.pdf"});
}

}  // namespace
