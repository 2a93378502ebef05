// The real program in a pseudo-terminal with TAFELINO_PRINTER=pdf:DIR: the
// group list printed from the list printout menu is a PDF file in that
// directory, titled after it, its text in its columns over two sheets; without the fonts the
// screen says which package is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "host_printers/pdf/pdf_tools.h"
#include "support/no_fonts.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

// The terminal is declared after both directories, so it is destroyed first and they are still
// there for as long as it lives. The PDF is inspected while the program still runs, and the
// directories are checked again after it has ended.
TEST(PdfPrinterEndToEnd, TheGroupListBecomesANumberedPdfFile) {
  testing_support::TempDirectory data;
  testing_support::TempDirectory pdfs;
  PtyOptions options;
  options.workingDirectory = data.Path();
  options.environment = {{"TAFELINO_PRINTER", "pdf:" + pdfs.Path().string()}};
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);

  ASSERT_NO_FATAL_FAILURE(PrintTheGroupList(terminal));
  const std::filesystem::path pdf = pdfs / "ausdruck-0001.pdf";
  ASSERT_TRUE(terminal.WaitFor([&] { return std::filesystem::exists(pdf); }, 20s));

  const pdf_tests::PageLines pages = pdf_tests::PdfColumns(pdf);
  // Both sizes are asserted because the indexes that follow, up to row 40 of the first sheet, need
  // them.
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].size(), 66U);
  EXPECT_EQ(pages[0][0], "  Stammdatenliste Warengruppen");
  EXPECT_EQ(pages[0][3], "       Nummer    Text");
  EXPECT_EQ(pages[0][40], "         35      Leer- / Textzeilen");
  // The row is compared in full, so this also checks that group 68 has no text after its number.
  EXPECT_EQ(pages[1].back(), "         68");
  EXPECT_EQ(pdf_tests::PdfTitle(pdf), "Warengruppenliste");
  const std::vector<std::string> fonts = pdf_tests::PdfFontNames(pdf);
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVuSansMono-Bold"), fonts.end());

  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  // Listing the directory after the end catches a second number or a leftover temporary file,
  // which the earlier wait for one name could not.
  EXPECT_EQ(pdfs.FileNames(), std::vector<std::string>{"ausdruck-0001.pdf"});
  EXPECT_FALSE(data.Exists("lpt1.prn"));
}

TEST(PdfPrinterEndToEnd, WithoutTheFontsTheScreenNamesTheMissingPackage) {
  testing_support::TempDirectory data;
  testing_support::TempDirectory pdfs;
  // Declared before the terminal so that the configuration file outlives the program, which finds
  // it through FONTCONFIG_FILE in its own environment.
  const testing_support::EmptyFontConfiguration noFonts;
  PtyOptions options;
  options.workingDirectory = data.Path();
  options.environment = {{"TAFELINO_PRINTER", "pdf:" + pdfs.Path().string()},
                         {"FONTCONFIG_FILE", noFonts.Path().string()}};
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);

  ASSERT_NO_FATAL_FAILURE(PrintTheGroupList(terminal));
  // The reason is centred in the box's 46 inner columns: 43 characters leave 3 blanks, 1 before
  // and 2 after.
  ASSERT_NO_FATAL_FAILURE(ExpectTheAbandonedPrintout(terminal, "║ PDF nicht erstellt: fonts-dejavu-core fehlt  ║"));
  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  // An abandoned printout must leave nothing in the folder, not even a partly written file.
  EXPECT_TRUE(pdfs.FileNames().empty());
}

}  // namespace
}  // namespace e2e
