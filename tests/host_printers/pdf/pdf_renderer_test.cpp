// The renderer's drawing, measured on the page as pdftoppm rasterizes it at
// 72 dpi (a pixel a point): where the ink of a character or an underline
// is, how wide and how tall; and a sink that refuses the PDF.
#include "host_printers/pdf/pdf_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_printers/pdf/pdf_tools.h"
#include "support/temp_directory.h"

namespace {

using host_printers::pdf::PdfRenderer;
using host_printers::pdf::PrintedChar;
using host_printers::pdf::PrintedPage;

constexpr double kLeft = (595.276 - 576) / 2;  // the printing area in the middle of A4
constexpr double kTop = (841.890 - 792) / 2;

struct Ink {
  int left = -1;  // -1: no ink at all
  int top = -1;
  int right = -1;
  int bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// The box around every dark pixel of the first page.
Ink InkOf(const testing_support::TempDirectory& dir, const PrintedPage& page) {
  const std::filesystem::path pdf = dir / "seite.pdf";
  {
    std::ofstream file(pdf, std::ios::binary);
    PdfRenderer renderer([&file](std::string_view bytes) { return file.write(bytes.data(), bytes.size()).good(); });
    renderer.AddPage(page);
    renderer.Finish();
  }
  const testing_support::ChildRun run = testing_support::RunChild(
      "pdftoppm", {"-r", "72", "-gray", "-singlefile", pdf.string(), (dir / "seite").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::ifstream image(dir / "seite.pgm", std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  image >> magic >> width >> height >> maximum;
  image.get();
  EXPECT_EQ(magic, "P5");
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
  image.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  Ink ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[static_cast<std::size_t>(y) * width + x] >= 128) continue;
      if (ink.left < 0) ink = {x, y, x, y};
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

// Four characters side by side on line 10, from column 2 on.
PrintedPage Row(char32_t c, int width, bool underline = false, bool doubleHeight = false, int extra = 0) {
  PrintedPage page;
  for (int i = 0; i < 4; ++i) {
    page.chars.push_back(
        {c, 24 + i * (width + extra), 10, width, width + extra, false, false, underline, doubleHeight});
  }
  return page;
}

class PdfRendererTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
};

TEST_F(PdfRendererTest, APicaCharacterFillsItsCellOnItsLine) {
  const Ink ink = InkOf(dir, Row(U'█', 12));  // the full block covers the glyph cell
  EXPECT_NEAR(ink.left, kLeft + 24 * 0.6, 1.0);
  EXPECT_NEAR(ink.Width(), 4 * 7.2, 1.5);
  // Line 10 is 12 points high from kTop + 120.
  EXPECT_NEAR(ink.top, kTop + 120, 2.5);
  EXPECT_NEAR(ink.bottom, kTop + 132, 2.5);
}

// Condensed and double width are the pica glyph stretched across.
TEST_F(PdfRendererTest, CondensedAndDoubleWidthScaleTheGlyphAcross) {
  const Ink pica = InkOf(dir, Row(U'█', 12));
  const Ink condensed = InkOf(dir, Row(U'█', 7));
  const Ink wide = InkOf(dir, Row(U'█', 24));
  EXPECT_NEAR(condensed.Width(), pica.Width() * 7.0 / 12, 1.5);
  EXPECT_NEAR(wide.Width(), pica.Width() * 2.0, 1.5);
  EXPECT_EQ(condensed.Height(), pica.Height());
  EXPECT_EQ(wide.Height(), pica.Height());
}

// Twice as tall, on the same baseline: it grows into the line above.
TEST_F(PdfRendererTest, DoubleHeightGrowsUpwardsFromTheBaseline) {
  const Ink normal = InkOf(dir, Row(U'H', 12));
  const Ink high = InkOf(dir, Row(U'H', 12, false, true));
  EXPECT_NEAR(high.bottom, normal.bottom, 1.0);
  EXPECT_NEAR(high.Height(), 2 * normal.Height(), 2.0);
  EXPECT_EQ(high.Width(), normal.Width());
}

// Underlined blanks leave nothing but the underline, across the cells and
// the extra space after them; blanks without it leave no ink.
TEST_F(PdfRendererTest, AnUnderlineRunsUnderTheCellsAndTheExtraSpace) {
  EXPECT_EQ(InkOf(dir, Row(U' ', 12)).left, -1);
  const Ink line = InkOf(dir, Row(U' ', 12, true, false, 6));
  EXPECT_NEAR(line.left, kLeft + 24 * 0.6, 1.0);
  EXPECT_NEAR(line.Width(), 4 * 18 * 0.6, 1.5);
  EXPECT_LE(line.Height(), 2);
  // Below the baseline of line 10, above the next line's glyphs.
  const Ink glyphs = InkOf(dir, Row(U'H', 12));
  EXPECT_GT(line.top, glyphs.bottom);
  EXPECT_LE(line.bottom, kTop + 132);
}

// The characters of text on line 5 from x on, each with the extra space
// after it; the blanks too.
PrintedPage Spaced(std::u32string_view text, int x, int extra) {
  PrintedPage page;
  for (const char32_t c : text) {
    page.chars.push_back({c, x, 5, 12, 12 + extra, true, true, false, false});
    x += 12 + extra;
  }
  return page;
}

// Letter-spaced words are found whole by a reader that tells words by the
// gaps between glyphs (the menu cards print with ESC SP 2), and the glyphs
// stay where the printer puts them.
TEST_F(PdfRendererTest, ALetterSpacedWordIsReadAsOneWordWithItsGlyphsInPlace) {
  const std::filesystem::path pdf = dir / "karte.pdf";
  {
    std::ofstream file(pdf, std::ios::binary);
    PdfRenderer renderer([&file](std::string_view bytes) { return file.write(bytes.data(), bytes.size()).good(); });
    renderer.AddPage(Spaced(U"Gulaschsuppe mit Brötchen ......", 24, 2));
    renderer.Finish();
  }
  const std::vector<pdf_tests::PdfWord> words = pdf_tests::PdfWords(pdf);
  std::vector<std::pair<std::string, int>> found;
  for (const pdf_tests::PdfWord& word : pdf_tests::LineWords(words, 0, 5)) found.emplace_back(word.text, word.column);
  // Each character and its extra space take 14/120 inch, 1.4 pica columns.
  EXPECT_EQ(found, (std::vector<std::pair<std::string, int>>{
                       {"Gulaschsuppe", 2}, {"mit", 17}, {"Brötchen", 22}, {"......", 32}}));
  EXPECT_EQ(pdf_tests::PdfPages(pdf), (pdf_tests::PageLines{{"Gulaschsuppe mit Brötchen ......"}}));

  // Full blocks fill their cells: the ink ends where the last cell does.
  const Ink spaced = InkOf(dir, Row(U'█', 12, false, false, 2));
  EXPECT_NEAR(spaced.left, kLeft + 24 * 0.6, 1.0);
  EXPECT_NEAR(spaced.Width(), (3 * 14 + 12) * 0.6, 1.5);
}

TEST_F(PdfRendererTest, ARefusingSinkMakesItThrow) {
  PdfRenderer renderer([](std::string_view) { return false; });
  EXPECT_THROW(
      {
        renderer.AddPage(Row(U'A', 12));
        renderer.Finish();
      },
      std::runtime_error);
}

}  // namespace
