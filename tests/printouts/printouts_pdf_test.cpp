// Every printout of the program rendered as the pdf: printer renders it,
// read back with pdftotext (the text in its columns and lines, page by
// page) and pdffonts (the faces the styles call for).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_tools.h"
#include "printouts/card_printouts.h"
#include "printouts/list_printouts.h"
#include "printouts/printer_parameters.h"
#include "printouts/printout_cards.h"
#include "printouts/printout_marks.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Blanks;

using pdf_tests::PageLines;
using store::Setting;

// Prints from a program fixture, turns the captured printer bytes into a PDF and checks what the
// PDF tools read back from it. A test fills the tables, calls one printout, then calls Render once
// and hands the resulting path to the helpers. Text in normal width is compared as whole lines in
// fixed columns; condensed, wide or spaced text is compared by its words and their first column.
// The font list at the end of a test shows which styles reached the page. These face names are
// listed in the order in which SortedFonts returns them, except that the bold italic one sorts
// before the italic one.
constexpr const char* kRegular = "DejaVuSansMono";
constexpr const char* kBold = "DejaVuSansMono-Bold";
constexpr const char* kOblique = "DejaVuSansMono-Oblique";
constexpr const char* kBoldOblique = "DejaVuSansMono-BoldOblique";

// The page's left margin as pdftotext counts it: one column.
std::string At(const std::string& printed) { return " " + printed; }
class PdfPrintoutsTest : public ::testing::Test {
 protected:
  // Everything printed so far, as a PDF file.
  std::filesystem::path Render() {
    // The name is fixed within the test's own temporary directory, so a second call would
    // overwrite the first PDF.
    const std::filesystem::path pdf = out / "ausdruck.pdf";
    std::ofstream file(pdf, std::ios::binary);
    // The converter hands over its output in pieces; the callback reports whether the stream took
    // each of them.
    host_printers::pdf::EscpToPdf converter(
        [&file](std::string_view bytes) { return file.write(bytes.data(), bytes.size()).good(); });
    converter.Feed(f.pc.Printed());
    // Finish has to come after the last Feed and before the file is read. The stream itself is
    // closed when the function returns, so the caller's tools find all bytes on disk.
    EXPECT_GT(converter.Finish(), 0);
    return pdf;
  }

  static std::vector<std::string> SortedFonts(const std::filesystem::path& pdf) {
    std::vector<std::string> fonts = pdf_tests::PdfFontNames(pdf);
    // Sorting comes first because std::unique drops only neighbouring duplicates. Expected lists
    // must follow the same order: regular, bold, bold italic, italic.
    std::sort(fonts.begin(), fonts.end());
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    return fonts;
  }

  void PlaceOnDailyCard(std::initializer_list<int> slots, std::uint8_t linesUsed) {
    printout_cards::PlaceOnDailyCard(tables, slots, linesUsed);
  }

  void PutCard(int card, std::uint8_t page, std::uint8_t startLine, std::initializer_list<int> slots,
               const std::string& title) {
    printout_cards::PutCard(f.context, card, page, startLine, slots, title);
  }

  testing_support::ProgramFixture f;
  // A reference into f, so f has to be declared before it.
  store::Tables& tables = f.context.tables();
  testing_support::TempDirectory out;
};

TEST_F(PdfPrintoutsTest, ItemListKeepsItsColumnsOnEveryPage) {
  // A small page length forces a second page with only three items.
  tables.settings[Setting::listLinesPerPage] = 10;
  // The slots hold the numbers 17, 3 and 250, while the list is expected as 3, 17, 250: it does
  // not follow the slots. The price 0.0 leaves the amount column empty, 1234.567 is rounded to
  // 1234.57, and the empty second text of item 250 takes no line.
  f.PutItem(1, 17, "Braten", 3, 0.0, "mit Kloß", "und Salat");
  f.PutItem(2, 3, "Suppe", 1, 4.5, "klar");
  f.PutItem(3, 250, "Kaffee", 12, 1234.567, "", "frisch");

  printouts::PrintItemList(f.context, printouts::kAllGroups);
  const std::filesystem::path pdf = Render();

  const std::string rule = At(" " + std::string(78, '-'));
  // Both pages must repeat the whole header; only the page number differs, right-aligned in four
  // places.
  const auto header = [&](const std::string& page) {
    return std::vector<std::string>{
        At(" Stammdatenliste aller Speisen/Getränke" + Blanks(30) + "Seite:" + page),
        At(" Stand: 22.12.2026"),
        rule,
        At(" Nr.  Text (Zeilen 1-3)                                        Gruppe DM-Betrag"),
        rule,
        ""};
  };
  std::vector<std::string> first = header("   1");
  for (const std::string& line :
       {"   3  Suppe" + Blanks(55) + "  1      4.50", std::string("      klar"), std::string(),
        "  17  Braten" + Blanks(54) + "  3", std::string("      mit Kloß"), std::string("      und Salat")}) {
    // An empty line is expected as truly empty, so it must not get the margin blank that At would
    // add.
    first.push_back(line.empty() ? "" : At(line));
  }
  std::vector<std::string> second = header("   2");
  second.push_back(At(" 250  Kaffee" + Blanks(54) + " 12   1234.57"));
  second.push_back(At("      frisch"));
  // Whole pages are compared, so a surplus line or a third page fails as well.
  EXPECT_EQ(pdf_tests::PdfColumns(pdf), (PageLines{first, second}));
  EXPECT_EQ(SortedFonts(pdf), std::vector<std::string>{kRegular});
}

// 6 header lines and 68 groups: the lines past the 66th of the sheet go on
// on the next.
TEST_F(PdfPrintoutsTest, GroupListRunsOverOntoASecondSheet) {
  tables.groups[1] = "Vorspeisen";
  // The tables hold CP437 text, while the PDF tools return UTF-8; the umlaut therefore checks the
  // conversion both ways.
  tables.groups[61] = base::Utf8ToCp437("Getränke");

  printouts::PrintGroupList(f.context);
  const std::filesystem::path pdf = Render();

  const PageLines pages = pdf_tests::PdfColumns(pdf);
  ASSERT_EQ(pages.size(), 2U);
  // The size is checked before indexing. Group n stands at index n + 5 on the first sheet: group 1
  // at 6, group 60 at 65, which is the 66th and last line.
  ASSERT_EQ(pages[0].size(), 66U);
  EXPECT_EQ(pages[0][0], At(" Stammdatenliste Warengruppen"));
  EXPECT_EQ(pages[0][3], At("      Nummer    Text"));
  EXPECT_EQ(pages[0][6], At("         1      Vorspeisen"));
  EXPECT_EQ(pages[0][65], At("        60"));
  ASSERT_FALSE(pages[1].empty());
  // The second sheet starts directly with group 61, as the header is printed only once.
  EXPECT_EQ(pages[1][0], At("        61      Getränke"));
  EXPECT_EQ(pages[1].back(), At("        68"));
  EXPECT_EQ(SortedFonts(pdf), (std::vector<std::string>{kRegular, kBold}));
}

// The heading in double width, bold and italic; the entries bold, their
// further lines condensed with extra space.
TEST_F(PdfPrintoutsTest, DailyCardShowsItsHeadingEntriesAndCondensedLines) {
  f.PutItem(1, 1, "Suppe", 1, 12.5);
  f.PutItem(2, 2, "Braten", 1, 18.9, "mit Kloß und Rotkohl");
  tables.cards[0].lineCapacity = 11;
  PlaceOnDailyCard({1, 2}, 9);

  printouts::PrintDailyCard(f.context, true);
  const std::filesystem::path pdf = Render();

  const PageLines columns = pdf_tests::PdfColumns(pdf);
  ASSERT_EQ(columns.size(), 1U);
  const std::vector<std::string>& lines = columns[0];
  ASSERT_GE(lines.size(), 11U);
  // Five blanks before the title in double width are ten columns.
  EXPECT_EQ(lines[0], At(Blanks(10) + "TAGESKARTE" + Blanks(12) + "vom 22.12.2026"));
  EXPECT_EQ(lines[4], At("   " + std::string(51, '-')));
  // Name, blank and dots together fill 40 columns, so the prices line up: Suppe takes 5 + 1 + 34,
  // Braten 6 + 1 + 33.
  EXPECT_EQ(lines[7], At("   Suppe " + std::string(34, '.') + " DM   12.50"));
  EXPECT_EQ(lines[10], At("   Braten " + std::string(33, '.') + " DM   18.90"));
  // The double-width and condensed lines where the printer puts them.
  const std::vector<pdf_tests::PdfWord> words = pdf_tests::PdfWords(pdf);
  // LineText joins the words of a line without blanks, which keeps the comparison independent of
  // how the wide characters are split into words.
  EXPECT_EQ(pdf_tests::LineText(words, 0, 2), "Wirempfehlenheute:");
  EXPECT_EQ(pdf_tests::FirstColumn(words, 0, 2), 8);  // three blanks of margin and one, all wide
  EXPECT_EQ(pdf_tests::LineText(words, 0, 11), "mitKloßundRotkohl");
  EXPECT_EQ(pdf_tests::FirstColumn(words, 0, 11), 3);
  // Left to itself, pdftotext finds the blanks of the condensed line.
  const PageLines text = pdf_tests::PdfPages(pdf);
  ASSERT_EQ(text.size(), 1U);
  EXPECT_TRUE(pdf_tests::HasLine(text[0], "mit Kloß und Rotkohl"));
  EXPECT_EQ(SortedFonts(pdf), (std::vector<std::string>{kBold, kBoldOblique}));
}

// The menu lines have extra space between their characters; pdftotext
// still finds their words whole.
TEST_F(PdfPrintoutsTest, CardPagePutsEachCardOnItsStartLineInItalics) {
  f.PutItem(1, 980, "Schnitzel", 1, 12.5);
  f.PutItem(2, 7, "Tee", 1, 2.0);
  // Both cards share page 1 and differ in their start lines, 3 and 15, so one call must print them
  // both.
  PutCard(3, 1, 3, {1}, "Mittag");
  PutCard(7, 1, 15, {2}, "Getränke");

  printouts::PrintCardPage(f.context, 1);
  const std::filesystem::path pdf = Render();

  const std::vector<pdf_tests::PdfWord> words = pdf_tests::PdfWords(pdf);
  struct Line {
    int line;  // from 0: start line 3 is line 2
    int column;
    std::vector<std::string> words;
  };
  for (const Line& expected : {Line{2, 34, {"Mittag"}}, Line{4, 10, {"Schnitzel", std::string(30, '.'), "DM", "12.50"}},
                               Line{14, 32, {"Getränke"}}, Line{16, 10, {"Tee", std::string(36, '.'), "DM", "2.00"}}}) {
    SCOPED_TRACE(expected.words.front());
    std::vector<std::string> found;
    for (const pdf_tests::PdfWord& word : pdf_tests::LineWords(words, 0, expected.line)) found.push_back(word.text);
    EXPECT_EQ(found, expected.words);
    EXPECT_EQ(pdf_tests::FirstColumn(words, 0, expected.line), expected.column);
  }
  // Counting the words on the four expected lines and comparing with the total catches stray text
  // that the loop above would not look at.
  const int wordsOnThoseLines = static_cast<int>(std::count_if(words.begin(), words.end(), [](const auto& word) {
    return word.line == 2 || word.line == 4 || word.line == 14 || word.line == 16;
  }));
  EXPECT_EQ(wordsOnThoseLines, static_cast<int>(words.size())) << "text on other lines";
  EXPECT_EQ(SortedFonts(pdf), (std::vector<std::string>{kBoldOblique, kOblique}));
}

// The codes in condensed type end their dish's last line, after the price
// of a one-line dish; the legend stands below the card after an empty
// line, at the margin.
TEST_F(PdfPrintoutsTest, MarkCodesEndTheirDishesLinesAndTheLegendFollowsTheCard) {
  f.PutItem(1, 1, "Suppe", 1, 4.5);
  f.PutItem(2, 2, "Braten", 1, 14.5, "mit Kloß");
  printout_marks::Confirm(tables, 1, {"L"});
  printout_marks::Confirm(tables, 2, {"A", "C", "G"}, {2});
  PutCard(3, 1, 1, {1, 2}, "");
  tables.cards[3].linesUsed = 5;
  tables.cards[3].lineCapacity = 10;

  printouts::PrintCardPage(f.context, 1);
  const std::filesystem::path pdf = Render();

  const std::vector<pdf_tests::PdfWord> words = pdf_tests::PdfWords(pdf);
  const auto texts = [&](int line) {
    std::vector<std::string> found;
    for (const pdf_tests::PdfWord& word : pdf_tests::LineWords(words, 0, line)) found.push_back(word.text);
    return found;
  };
  // A one-line dish carries its code behind the price; Braten has a further line, so its codes
  // move to the end of that line, allergens before additives.
  EXPECT_EQ(texts(0), (std::vector<std::string>{"Suppe", std::string(34, '.'), "DM", "4.50", "L"}));
  EXPECT_EQ(texts(3), (std::vector<std::string>{"mit", "Kloß", "A,C,G,2"}));
  EXPECT_EQ(texts(4), std::vector<std::string>{});
  EXPECT_EQ(pdf_tests::FirstColumn(words, 0, 5), 10);
  const PageLines text = pdf_tests::PdfPages(pdf);
  ASSERT_EQ(text.size(), 1U);
  // The legend names each code once in the order of the codes, not of the dishes: L comes after G
  // although Suppe is printed first.
  EXPECT_TRUE(pdf_tests::HasLine(text[0], "A Gluten, C Ei, G Milch, L Sellerie, 2 mit Konservierungsstoff"));
}

// Covers the settings table and the sample lines of the printer test, which one call prints on a
// single page.
TEST_F(PdfPrintoutsTest, PrinterProtocolAndPrinterTestShowEveryStyle) {
  printouts::PrintPrinterProtocol(f.context);
  const std::filesystem::path pdf = Render();

  const PageLines pages = pdf_tests::PdfColumns(pdf);
  ASSERT_EQ(pages.size(), 1U);
  const std::vector<std::string>& lines = pages[0];
  // The heading is longer than a line: the printer goes on on the next.
  ASSERT_GE(lines.size(), 2U);
  // The line breaks after 80 characters, in the middle of a word, and the rest starts at the left
  // margin without the heading's four blanks.
  EXPECT_EQ(lines[0], At("    PROTOKOLL DRUCKEREINSTELLUNG VOM 22.12.2026 FÜR \"Druckerbezeichnung eintrage"));
  EXPECT_EQ(lines[1], At("n !\""));
  for (const char* row :
       {"    Seitenvorschub       12     0     0         0     0     0",
        "    Doppelt hoch         27   119     1        27   119     0",
        "    Zeichenabstand       27    32     0        27    32     0", "    Druckertest Normalschrift",
        "    Druckertest Fettdruck", "    Druckertest doppelt hoch", "    Druckertest Kursivschrift",
        "    Druckertest unterstrichen", "    --> und jetzt werfe ich die Seite ganz aus dem Drucker..., ja ?"}) {
    // Each row may stand anywhere on the page; only its exact text and columns are checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), At(row)), lines.end()) << row;
  }
  const PageLines words = pdf_tests::PdfPages(pdf);
  ASSERT_EQ(words.size(), 1U);
  // The condensed and wide samples do not fit the fixed columns, so they are looked up in the text
  // as pdftotext spaces it.
  for (const char* text : {"Druckertest Schmalschrift", "Druckertest Breitschrift"}) {
    EXPECT_TRUE(pdf_tests::HasLine(words[0], text)) << text;
  }
  // The exact list also rules out the bold italic face.
  EXPECT_EQ(SortedFonts(pdf), (std::vector<std::string>{kRegular, kBold, kOblique}));
}

}  // namespace
