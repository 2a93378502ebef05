// The price list by the entrance: one A4 page with the house's name, each
// group's heading and its items with their prices flush right, in the
// largest type that fits; refused when even the least type does not.
#include "typesetting/entrance_price_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "typesetting/typeset_pdf.h"

namespace {

using publication::MenuEntry;
using typeset_tests::LineIndex;
using typeset_tests::PdfLines;
using typesetting::PriceListGroup;

constexpr double kPageHeight = 841.890;
// 15 mm in points, about 42.5. On a page 595.276 points wide the right edge of the text is thus at
// about 552.8.
constexpr double kMargin = 15 * 72 / 25.4;

// The description and the mark "A" are there to be left out: the first test compares whole lines,
// so either of them showing up would fail it.
MenuEntry Item(std::string name, std::string price) {
  return {MenuEntry::Kind::kDish, std::move(name), {"never shown"}, std::move(price), "A"};
}

// The paper has to stay different from A4. Otherwise the page size check would also pass for a
// list that followed the house's paper.
publication::House TheHouse() {
  return {"Gasthaus zur Linde", {"Hauptstraße 1"}, "Alle Preise in Euro inkl. MwSt.", "", publication::Paper::kA5};
}

// Two groups, drinks and dishes, of the sizes given.
std::vector<PriceListGroup> Groups(int drinks, int dishes) {
  std::vector<PriceListGroup> groups{{"Getränke", {}}, {"Speisen", {}}};
  // The number is in both name and price, as in "Pils3" with "3,20 €", so a price set beside the
  // wrong drink is noticed.
  for (int i = 1; i <= drinks; ++i)
    groups[0].items.push_back(Item("Pils" + std::to_string(i), std::to_string(i) + ",20 €"));
  for (int i = 1; i <= dishes; ++i) groups[1].items.push_back(Item("Schnitzel" + std::to_string(i), "14,50 €"));
  return groups;
}

// The directory goes away with this object, so it must live until the PDF has been read. The file
// name is fixed; a test that compares two lists needs two of these.
struct ListFile {
  testing_support::TempDirectory dir;
  std::filesystem::path Write(const std::vector<PriceListGroup>& groups) {
    const std::filesystem::path path = dir / "preisliste.pdf";
    typesetting::WriteEntrancePriceList(TheHouse(), groups, path.string());
    return path;
  }
};

// The height of the word's box, which serves to compare sizes and is not the point size itself:
// type of 40 points is expected to give more than 40.
double WordHeight(const typeset_tests::Line& line) { return line.words[0].yMax - line.words[0].yMin; }

TEST(EntrancePriceList, OneA4PageOfTheHouseNameAndEachGroupWithItsPrices) {
  ListFile file;
  std::vector<PriceListGroup> groups = Groups(3, 2);
  groups[1].items.insert(groups[1].items.begin(), {MenuEntry::Kind::kHeading, "Vom Grill", {}, "", ""});
  const std::filesystem::path pdf = file.Write(groups);
  EXPECT_EQ(typeset_tests::PdfInfo(pdf)["Page size"], "595.276 x 841.89 pts (A4)");  // whatever the card's paper
  const auto pages = PdfLines(pdf);
  ASSERT_EQ(pages.size(), 1U);
  // The house's name in the largest type, over as many lines as it needs.
  const typeset_tests::Page& page = pages[0];
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page[0].words.front().text, "Gasthaus");
  // The name above may take several lines, so the positions below are counted from this heading:
  // +1 is "Pils1" and +6 is "Schnitzel1", after three drinks, a group heading and "Vom Grill".
  const int groups0 = LineIndex(page, "Getränke");
  ASSERT_GT(groups0, 0);
  std::vector<std::string> lines;
  for (std::size_t i = groups0; i < page.size(); ++i) lines.push_back(page[i].Text());
  EXPECT_EQ(lines, (std::vector<std::string>{"Getränke", "Pils1 1,20 €", "Pils2 2,20 €", "Pils3 3,20 €", "Speisen",
                                             "Vom Grill", "Schnitzel1 14,50 €", "Schnitzel2 14,50 €",
                                             "Alle Preise in Euro inkl. MwSt."}));
  const double right = page[groups0 + 1].words.back().xMax;
  EXPECT_NEAR(right, 595.276 - kMargin, 1.0);
  // "1,20 €" and "14,50 €" differ in width, so a common right edge means that the prices are set
  // flush right.
  EXPECT_NEAR(page[groups0 + 6].words.back().xMax, right, 0.5);
  // Few items: the largest type, 40 points.
  EXPECT_GT(WordHeight(page[groups0 + 1]), 40);
  EXPECT_GT(WordHeight(page[0]), 1.5 * WordHeight(page[groups0 + 1]));
}

TEST(EntrancePriceList, TheTypeShrinksUntilManyItemsFitOnThePage) {
  ListFile few;
  ListFile many;
  const auto fewPages = PdfLines(few.Write(Groups(4, 4)));
  const auto manyPages = PdfLines(many.Write(Groups(12, 12)));
  ASSERT_EQ(fewPages.size(), 1U);
  ASSERT_EQ(manyPages.size(), 1U);
  const typeset_tests::Page& page = manyPages[0];
  ASSERT_GE(LineIndex(page, "Pils1 1,20 €"), 0);
  EXPECT_GE(LineIndex(page, "Pils12 12,20 €"), 0);
  const int last = LineIndex(page, "Schnitzel12 14,50 €");
  ASSERT_GE(last, 0);
  // The same line stands in both lists, so the heights differ by the type size and not by the
  // text.
  EXPECT_LT(WordHeight(page[LineIndex(page, "Pils1 1,20 €")]),
            0.7 * WordHeight(fewPages[0][LineIndex(fewPages[0], "Pils1 1,20 €")]));
  // As large as fits: the items reach down near the footer.
  EXPECT_GT(page[last].baseline, kPageHeight - kMargin - 100);
  // The last item's baseline lies above the top of the page's final line, so the items do not run
  // into the footer.
  EXPECT_LT(page[last].baseline, page.back().top);
}

TEST(EntrancePriceList, ALongNameShrinksTheTypeToFitAcross) {
  ListFile file;
  std::vector<PriceListGroup> groups = Groups(1, 0);
  groups[0].items.push_back(Item("Holunderblütenlimonade mit Minze", "5,80 €"));
  const auto pages = PdfLines(file.Write(groups));
  ASSERT_EQ(pages.size(), 1U);
  // Finding name and price as one line shows that the long name was not wrapped. With two items
  // the height is no limit; the width is.
  const int line = LineIndex(pages[0], "Holunderblütenlimonade mit Minze 5,80 €");
  ASSERT_GE(line, 0);
  EXPECT_LE(pages[0][line].words.back().xMax, 595.276 - kMargin + 0.5);
  EXPECT_GE(pages[0][line].words.front().xMin, kMargin - 0.5);
}

TEST(EntrancePriceList, AListThatDoesNotFitEvenInTheLeastTypeIsRefused) {
  ListFile file;
  try {
    file.Write(Groups(40, 40));
    // Reached when 80 items were accepted. ADD_FAILURE records the failure and throws nothing, so
    // the check for the file still runs.
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("one page"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(file.dir.Exists("preisliste.pdf"));
}

}  // namespace
