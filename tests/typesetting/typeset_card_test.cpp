// The typeset card as a reader of the PDF finds it: each dish's name,
// codes and price as the words of one line, the further lines below it,
// prices flush right, the head on the first page and the foot on the last,
// page breaks that never part a dish or a heading from the dish after it,
// DejaVu's proportional faces embedded, the house's paper.
#include "typesetting/typeset_card.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/no_fonts.h"
#include "support/temp_directory.h"
#include "typesetting/typeset_pdf.h"

namespace {

using publication::MenuEntry;
using typeset_tests::LineIndex;
using typeset_tests::LineStarting;
using typeset_tests::PdfLines;

// The codes come last here because they may be left out, yet on the page they stand before the
// price: the Schnitzel's "14,50 €" and "A,C,2" read back as "A,C,2 14,50 €".
MenuEntry Dish(std::string name, std::vector<std::string> lines, std::string price, std::string codes = "") {
  return {MenuEntry::Kind::kDish, std::move(name), std::move(lines), std::move(price), std::move(codes)};
}
MenuEntry Heading(std::string name) { return {MenuEntry::Kind::kHeading, std::move(name), {}, "", ""}; }
MenuEntry Space() { return {MenuEntry::Kind::kSpace, "", {}, "", ""}; }

// The tests compare these strings word for word. The name and the three address lines are the
// first four lines read from page 1, so one address line more would shift the indexes the tests
// use.
publication::House TheHouse(publication::Paper paper = publication::Paper::kA4) {
  return {"Gasthaus zur Linde",
          {"Hauptstraße 1", "12345 Lindendorf", "Telefon 01234 5678"},
          "Alle Preise in Euro inkl. MwSt. und Bedienung",
          "https://linde.example/karte",
          paper};
}

// The entries cover the cases in turn: two further lines, no price and no codes, no further lines,
// a price wider than the others. Tests count lines from the Schnitzel, so reordering entries
// breaks them.
publication::MenuCard SmallCard() {
  return {3,
          "Hauptgerichte",
          {Heading("Vom Schwein"),
           Dish("Wiener Schnitzel", {"mit Kartoffelsalat", "und Preiselbeeren"}, "14,50 €", "A,C,2"),
           Dish("Grünkohl", {"nach Art des Hauses"}, ""), Space(), Dish("Bratwurst", {}, "8,90 €", "A"),
           Dish("Großer Salatteller für zwei Personen", {}, "123,00 €")},
          {"A Gluten", "C Ei", "2 mit Konservierungsstoff"}};
}

// A card long enough for several pages: groups of dishes with two
// further lines each, each group under a heading.
publication::MenuCard LongCard(int dishes) {
  publication::MenuCard card{1, "Speisekarte", {}, {"A Gluten", "G Milch"}};
  for (int i = 1; i <= dishes; ++i) {
    // A heading comes before dishes 1, 8, 15 and so on. For i = 8 the remainder is 1 and 8 / 7 + 1
    // gives "Gruppe2".
    if (i % 7 == 1) card.entries.push_back(Heading("Gruppe" + std::to_string(i / 7 + 1)));
    // The dish's number recurs in its name, both further lines and its price, so a test can work
    // out from the name alone what must stand with it.
    card.entries.push_back(Dish("Gericht" + std::to_string(i),
                                {"Beilage" + std::to_string(i) + "a", "Beilage" + std::to_string(i) + "b"},
                                std::to_string(i) + ",50 €", "A,G"));
  }
  return card;
}

// The directory belongs to this object, so it has to outlive the use of the paths Write returns. A
// second Write on the same object goes to the same file name.
struct CardFiles {
  testing_support::TempDirectory dir;
  std::filesystem::path Write(const publication::House& house, const publication::MenuCard& card,
                              const publication::QrMatrix* qr = nullptr) {
    const std::filesystem::path path = dir / "karte.pdf";
    typesetting::WriteTypesetCard(house, card, qr, path.string());
    return path;
  }
};

TEST(TypesetCard, EachDishIsItsNameCodesAndPriceOnOneLineWithItsFurtherLinesBelow) {
  CardFiles files;
  const auto pages = PdfLines(files.Write(TheHouse(), SmallCard()));
  ASSERT_EQ(pages.size(), 1U);
  const typeset_tests::Page& page = pages[0];
  using Words = std::vector<std::string>;
  // LineIndex compares a whole line, its words joined by single blanks from left to right, so
  // finding it proves both the order and that nothing else stands there. A miss gives -1, stopped
  // below before it serves as an index.
  const int schnitzel = LineIndex(page, "Wiener Schnitzel A,C,2 14,50 €");
  ASSERT_GE(schnitzel, 0);
  EXPECT_EQ(page[schnitzel + 1].Texts(), (Words{"mit", "Kartoffelsalat"}));
  EXPECT_EQ(page[schnitzel + 2].Texts(), (Words{"und", "Preiselbeeren"}));
  EXPECT_EQ(page[schnitzel + 3].Texts(), (Words{"Grünkohl"}));
  EXPECT_EQ(page[schnitzel + 4].Texts(), (Words{"nach", "Art", "des", "Hauses"}));
  // The space between the two dishes has no words and so makes no line in the listing; the
  // Bratwurst follows directly in the count.
  EXPECT_EQ(page[schnitzel + 5].Texts(), (Words{"Bratwurst", "A", "8,90", "€"}));
  EXPECT_EQ(page[schnitzel + 6].Texts(), (Words{"Großer", "Salatteller", "für", "zwei", "Personen", "123,00", "€"}));
  // The prices end at one right edge, whatever their width.
  const double right = page[schnitzel].words.back().xMax;
  EXPECT_NEAR(page[schnitzel + 5].words.back().xMax, right, 0.5);
  EXPECT_NEAR(page[schnitzel + 6].words.back().xMax, right, 0.5);
  // A4 is 595.276 points wide and the margin 20 mm, 56.69 points, so the prices should end near
  // 538.58.
  EXPECT_NEAR(right, 595.276 - 20 * 72 / 25.4, 1.0);
  // The codes in smaller type than the name.
  const auto& words = page[schnitzel].words;
  // Word 2 is "A,C,2", after "Wiener" and "Schnitzel". The heights of the word boxes stand in for
  // the type sizes.
  EXPECT_LT(words[2].yMax - words[2].yMin, 0.8 * (words[0].yMax - words[0].yMin));
}

TEST(TypesetCard, ANameTooLongForItsLineWrapsAndItsLastLineCarriesCodesAndPrice) {
  CardFiles files;
  publication::MenuCard card = SmallCard();
  card.entries = {Dish("Hausgemachte Rinderroulade nach dem Rezept der Großmutter mit Rotkohl", {"und Klößen"},
                       "1.234,50 €", "A,C,G,L,2,3")};
  const auto pages = PdfLines(files.Write(TheHouse(publication::Paper::kA5), card));
  ASSERT_EQ(pages.size(), 1U);
  const typeset_tests::Page& page = pages[0];
  const int first = LineIndex(page, "Hausgemachte");
  ASSERT_GE(first, 0);
  // The further line follows the name directly, so the line before it is the name's last. Were it
  // not found, last would be -2 and the check below would stop the test.
  const int last = LineIndex(page, "und Klößen") - 1;
  ASSERT_GT(last, first);
  std::string name;
  for (int i = first; i <= last; ++i) name += (name.empty() ? "" : " ") + page[i].Text();
  EXPECT_EQ(name, "Hausgemachte Rinderroulade nach dem Rezept der Großmutter mit Rotkohl A,C,G,L,2,3 1.234,50 €");
  const auto& words = page[last].words;
  ASSERT_GE(words.size(), 3U);
  // The price reads as two words, "1.234,50" and "€", which puts the codes third from the end. The
  // size check before it keeps the unsigned subtraction from wrapping.
  EXPECT_EQ(words[words.size() - 3].text, "A,C,G,L,2,3");
  // A5 is 419.528 points wide and its margin 14 mm, 39.69 points, which puts the right edge near
  // 379.84.
  EXPECT_NEAR(words.back().xMax, 419.528 - 14 * 72 / 25.4, 1.0);
}

TEST(TypesetCard, TheHeadComesFirstAndTheLegendAndFooterLast) {
  CardFiles files;
  const auto pages = PdfLines(files.Write(TheHouse(), SmallCard()));
  ASSERT_EQ(pages.size(), 1U);
  const typeset_tests::Page& page = pages[0];
  // Six lines are read from the front and two from the back; with fewer than eight these would
  // overlap or run past the end.
  ASSERT_GE(page.size(), 8U);
  EXPECT_EQ(page[0].Text(), "Gasthaus zur Linde");
  EXPECT_EQ(page[1].Text(), "Hauptstraße 1");
  EXPECT_EQ(page[2].Text(), "12345 Lindendorf");
  EXPECT_EQ(page[3].Text(), "Telefon 01234 5678");
  EXPECT_EQ(page[4].Text(), "Hauptgerichte");
  EXPECT_EQ(page[5].Text(), "Vom Schwein");
  EXPECT_EQ(page[page.size() - 2].Text(), "A Gluten, C Ei, 2 mit Konservierungsstoff");
  EXPECT_EQ(page.back().Text(), "Alle Preise in Euro inkl. MwSt. und Bedienung");
  // The house's name the largest type, the foot at the bottom of the page.
  const auto height = [](const typeset_tests::Line& line) { return line.words[0].yMax - line.words[0].yMin; };
  EXPECT_GT(height(page[0]), 2 * height(page[1]));
  // Baselines count from the top of the page, so a larger value is lower: the foot must lie below
  // 841.89 - 70.87 = 771.02 points, within the last 25 mm.
  EXPECT_GT(page.back().baseline, 841.890 - 25 * 72 / 25.4);
}

TEST(TypesetCard, ACardWithoutLegendOrFooterEndsWithItsLastDish) {
  CardFiles files;
  publication::House house = TheHouse();
  house.footer.clear();
  publication::MenuCard card = SmallCard();
  card.legend.clear();
  const auto pages = PdfLines(files.Write(house, card));
  ASSERT_EQ(pages.size(), 1U);
  // With the footer and the legend both emptied, no line, not even a blank-looking one with words,
  // may follow the last entry.
  EXPECT_EQ(pages[0].back().Text(), "Großer Salatteller für zwei Personen 123,00 €");
}

TEST(TypesetCard, ASpaceLeavesALineEmpty) {
  CardFiles files;
  const auto pages = PdfLines(files.Write(TheHouse(), SmallCard()));
  const typeset_tests::Page& page = pages.at(0);
  const int kohl = LineIndex(page, "nach Art des Hauses");
  const int wurst = LineIndex(page, "Bratwurst A 8,90 €");
  const int salad = LineIndex(page, "Großer Salatteller für zwei Personen 123,00 €");
  ASSERT_GE(kohl, 0);
  // The space leaves no trace in the line count, so the Bratwurst is the next line after the
  // Grünkohl's. Only the distance of the baselines below can show it.
  ASSERT_EQ(wurst, kohl + 1);
  ASSERT_EQ(salad, wurst + 1);
  // Both distances run from the last line of one dish to the first line of the next, so the space
  // is what sets them apart.
  const double withSpace = page[wurst].baseline - page[kohl].baseline;
  const double without = page[salad].baseline - page[wurst].baseline;
  EXPECT_GT(withSpace, without + 10);
}

TEST(TypesetCard, PagesBreakBetweenDishesAndKeepAHeadingWithItsDish) {
  CardFiles files;
  const int dishes = 90;
  const std::filesystem::path pdf = files.Write(TheHouse(), LongCard(dishes));
  std::vector<typeset_tests::Page> pages;
  // Each page is read by its own number. PdfPageLines returns an empty page unless it read exactly
  // one, and the check for text below then fails.
  for (int p = 1; p <= typeset_tests::PageCount(pdf); ++p) pages.push_back(typeset_tests::PdfPageLines(pdf, p));
  ASSERT_GE(pages.size(), 3U);
  int found = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const typeset_tests::Page& page = pages[p];
    ASSERT_FALSE(page.empty()) << "page " << p + 1 << " has no text";
    for (std::size_t i = 0; i < page.size(); ++i) {
      const std::string& first = page[i].words.front().text;
      if (first.starts_with("Gruppe")) {
        // A heading on the last line would leave no next line; this stops the test before page[i +
        // 1] reads past the end.
        ASSERT_LT(i + 1, page.size()) << "a heading ends page " << p + 1;
        EXPECT_TRUE(page[i + 1].words.front().text.starts_with("Gericht")) << first;
      }
      if (!first.starts_with("Gericht")) continue;
      // "Gericht" has seven letters, so "Gericht12" leaves "12", from which the price "12,50 €"
      // and the lines "Beilage12a" and "Beilage12b" are built.
      const std::string number = first.substr(7);
      ++found;
      EXPECT_EQ(page[i].Text(), first + " A,G " + number + ",50 €");
      ASSERT_LT(i + 2, page.size()) << first << " parted from its lines on page " << p + 1;
      EXPECT_EQ(page[i + 1].Text(), "Beilage" + number + "a");
      EXPECT_EQ(page[i + 2].Text(), "Beilage" + number + "b");
    }
  }
  // The count over all pages shows dishes lost at a page break as well as dishes set twice, which
  // the checks on single lines would let pass.
  EXPECT_EQ(found, dishes);
  // The head on the first page alone, the foot on the last alone.
  EXPECT_EQ(pages[0][0].Text(), "Gasthaus zur Linde");
  // A later page may begin with a heading or a dish, but neither with a repeated head nor with a
  // further line cut off from its dish.
  const std::string secondPageBegins = pages[1][0].words.front().text;
  EXPECT_TRUE(secondPageBegins.starts_with("Gruppe") || secondPageBegins.starts_with("Gericht")) << secondPageBegins;
  EXPECT_EQ(pages.back().back().Text(), "Alle Preise in Euro inkl. MwSt. und Bedienung");
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    EXPECT_EQ(LineIndex(pages[p], "Alle Preise in Euro inkl. MwSt. und Bedienung"), -1) << p + 1;
    EXPECT_EQ(LineIndex(pages[p], "A Gluten, G Milch"), -1) << p + 1;
  }
}

// The grey levels of a square of page 1, rendered at 4 pixels a point,
// row by row.
std::vector<unsigned char> RenderedSquare(const std::filesystem::path& pdf, double x, double y, double side) {
  // pdftoppm takes dots per inch, so 4 pixels a point become 288. Its crop offsets and sizes count
  // in those pixels, hence the scaling of x, y and side.
  constexpr int kPixelsPerPoint = 4;
  const int pixels = static_cast<int>(side * kPixelsPerPoint);
  const testing_support::ChildRun run =
      testing_support::RunChild("pdftoppm", {"-gray", "-r", std::to_string(72 * kPixelsPerPoint), "-f", "1", "-l", "1",
                                             "-x", std::to_string(static_cast<int>(x * kPixelsPerPoint)), "-y",
                                             std::to_string(static_cast<int>(y * kPixelsPerPoint)), "-W",
                                             std::to_string(pixels), "-H", std::to_string(pixels), pdf.string()});
  // A binary PGM: "P5", width, height, the largest value, one blank, the pixels.
  std::size_t at = 0;
  // Each turn skips blanks and then one field, leaving at on the single blank before the pixels.
  // Only that one may be skipped, as a pixel can have the value of a blank. On empty output at + 1
  // wraps to 0 and the result is empty, which the caller's size check catches.
  for (int field = 0; field < 4; ++field) at = run.out.find_first_of(" \n", run.out.find_first_not_of(" \n", at));
  const std::string pixelsRead = run.out.substr(at + 1);
  return {pixelsRead.begin(), pixelsRead.end()};
}

TEST(TypesetCard, TheQrCodeStandsInTheTopRightCornerInItsQuietZone) {
  CardFiles files;
  constexpr int kModules = 21;
  publication::QrMatrix qr{kModules, std::vector<bool>(kModules * kModules)};
  // The pattern is no readable code; it only has to differ when turned over its diagonal. Row 0,
  // column 1 is dark (1 % 5), row 1, column 0 is light (3 % 5).
  for (int row = 0; row < kModules; ++row) {
    for (int column = 0; column < kModules; ++column)
      qr.dark[row * kModules + column] = (3 * row + column * column) % 5 < 2;
  }
  const std::filesystem::path pdf = files.Write(TheHouse(), SmallCard(), &qr);
  constexpr double kMargin = 20 * 72 / 25.4;
  constexpr double kSide = 25 * 72 / 25.4;
  const double left = 595.276 - kMargin - kSide;
  const std::vector<unsigned char> square = RenderedSquare(pdf, left, kMargin, kSide);
  const int pixels = static_cast<int>(kSide * 4);
  // The side is cut to whole pixels just as in RenderedSquare, 283.46 to 283. The lambda below
  // indexes without a check and relies on this size.
  ASSERT_EQ(square.size(), static_cast<std::size_t>(pixels * pixels));
  // The 25 mm hold the code and four light modules on either side: 283.46 / 29 gives about 9.77
  // pixels a module.
  const double module = kSide * 4 / (kModules + 8);
  // Columns and rows count from the outer edge of the quiet zone. Adding 0.5 samples a module's
  // middle, away from blurred edges: column 4 is read at pixel 43.
  const auto grey = [&](double column, double row) {
    return square[static_cast<int>((row + 0.5) * module) * pixels + static_cast<int>((column + 0.5) * module)];
  };
  for (int row = 0; row < kModules; ++row) {
    for (int column = 0; column < kModules; ++column) {
      EXPECT_EQ(grey(column + 4, row + 4) < 128, qr.Dark(column, row)) << column << "," << row;
    }
  }
  for (int i = -4; i < kModules + 4; ++i) {  // the quiet zone, two modules in
    // Column 1.5 plus the lambda's 0.5 lies two modules in from the left, while i + 4 runs over
    // all 29 modules of the side. The next check does the same along the bottom.
    EXPECT_GT(grey(1.5, i + 4), 128) << i;
    EXPECT_GT(grey(i + 4, kModules + 6), 128) << i;
  }
  // The head's text keeps clear of the code.
  const auto pages = PdfLines(pdf);
  ASSERT_FALSE(pages.empty());
  for (const auto& line : pages[0]) {
    // PdfLines sorts lines from the top, so the first one that starts below the code ends the
    // search.
    if (line.top > kMargin + kSide) break;
    for (const auto& word : line.words) EXPECT_LT(word.xMax, left) << word.text;
  }
}

TEST(TypesetCard, SetInDejaVuSansAndSerifBookAndBoldEmbedded) {
  CardFiles files;
  // The names come back sorted, without repeats, and fonts not embedded are left out. Comparing
  // the whole list therefore also fails on an additional embedded font, such as a fallback for a
  // missing glyph.
  EXPECT_EQ(typeset_tests::EmbeddedFonts(files.Write(TheHouse(), SmallCard())),
            (std::vector<std::string>{"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif-Bold"}));
}

TEST(TypesetCard, OnTheHousesPaper) {
  for (const auto& [paper, size] : {std::pair{publication::Paper::kA4, "595.276 x 841.89 pts (A4)"},
                                    std::pair{publication::Paper::kA5, "419.528 x 595.276 pts"}}) {
    CardFiles files;
    const std::filesystem::path pdf = files.Write(TheHouse(paper), SmallCard());
    // A missing field reads as an empty string from the map, so it shows as a mismatch and not as
    // an exception.
    EXPECT_EQ(typeset_tests::PdfInfo(pdf)["Page size"], size);
    const auto pages = PdfLines(pdf);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_GE(LineIndex(pages[0], "Wiener Schnitzel A,C,2 14,50 €"), 0);
  }
}

TEST(TypesetCard, AFileThatCannotBeWrittenThrowsAndLeavesNothing) {
  CardFiles files;
  // Two ways to fail: the first path lies in a directory that does not exist, the second is itself
  // taken by a directory.
  std::filesystem::create_directory(files.dir / "karte.pdf");
  for (const std::filesystem::path& path : {files.dir / "fehlt" / "karte.pdf", files.dir / "karte.pdf"}) {
    try {
      typesetting::WriteTypesetCard(TheHouse(), SmallCard(), nullptr, path.string());
      ADD_FAILURE() << "no failure for " << path;
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(path.string()), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
  }
  // The listing shows that no partial file stays behind and that the missing directory was not
  // created.
  EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"karte.pdf"}));
  EXPECT_TRUE(std::filesystem::is_directory(files.dir / "karte.pdf"));
}

// This process without fonts, and pango's fonts (which it keeps from the
// first use on) read from fontconfig again both now and at the end.
class PangoWithoutFonts {
 public:
  PangoWithoutFonts() {
    // The fonts have to be gone before pango is told to read again, or it would load the real ones
    // once more.
    noFonts_.emplace();
    FontconfigChanged();
  }
  ~PangoWithoutFonts() {
    // Left to the member's own destruction, this would happen after the destructor's body, and
    // pango would read again while the fonts were still missing. The optional lets it end first.
    noFonts_.reset();
    FontconfigChanged();
  }
  PangoWithoutFonts(const PangoWithoutFonts&) = delete;
  PangoWithoutFonts& operator=(const PangoWithoutFonts&) = delete;

 private:
  static void FontconfigChanged() {
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
  }

  std::optional<testing_support::NoFonts> noFonts_;
};

TEST(TypesetCard, WithoutTheFontsItThrowsNamingThePackage) {
  CardFiles files;
  // Declared after files, it is destroyed before them, and later tests in this process get their
  // fonts back even when an assertion fails.
  const PangoWithoutFonts noFonts;
  try {
    files.Write(TheHouse(), SmallCard());
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("fonts-dejavu-core"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(files.dir.Exists("karte.pdf"));
}

}  // namespace
