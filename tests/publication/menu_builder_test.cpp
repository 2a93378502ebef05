// A card as the outputs for the tables and the web set it: dishes with
// their further lines, prices in words and confirmed codes, text lines as
// headings, empty lines as space, the legend of the card's codes.
#include "publication/menu_builder.h"

#include <gtest/gtest.h>

#include <map>

#include "store/item_marks.h"

namespace {

using publication::MenuEntry;

// Builds menu cards from hand-filled tables and compares the resulting entries, prices, codes and
// legend. The fixture points four card entries at slots 1 to 4, which hold a priced dish, a text
// line, an empty line and a dish without a price; a test then changes marks or cards and calls
// Build. Further lines come through a callback into the texts map, where a slot without an entry
// yields a default text. The last test needs only the tables and checks which cards count as
// printed.
struct CardFixture {
  CardFixture() {
    // The defaults go in first, so that the entries below are set on top of them.
    store::SetDefaults(tables, {4, 1, 2027});
    tables.items[1] = {12, 1, std::string_view("Wiener Schnitzel   "), 14.5, 1};
    tables.items[2] = {20, store::kTextLineGroup, std::string_view("Suppen"), 0.0, 1};
    tables.items[3] = {21, 2, std::string_view("Leerzeile"), 0.0, 1};
    tables.items[4] = {22, 2, std::string_view("Gr\x81nkohl"), 0.0, 1};  // Grünkohl, no price
    texts[1] = {std::string_view("mit Kartoffelsalat "), std::string_view("")};
    texts[4] = {std::string_view(""), std::string_view("nach Art des Hauses")};
    // A text line shows no further lines, so this text must not appear in the result.
    texts[2] = {std::string_view("never shown"), std::string_view("")};
    tables.cards[3].title = std::string_view("Hauptgerichte");
    tables.cards[3].page = 1;
    content.entryCount = 4;
    for (int entry = 1; entry <= 4; ++entry) content.itemSlot[entry] = static_cast<std::uint16_t>(entry);
  }
  publication::MenuCard Build(int card, std::string_view currency) {
    return publication::BuildMenuCard(
        tables, card, content, [&](int slot) { return texts[slot]; }, currency);
  }

  store::Tables tables;
  std::map<int, store::ItemText> texts;
  store::CardContent content;
};

TEST(MenuBuilder, SetsEachKindOfEntryInTheCardsOrder) {
  CardFixture f;
  // Bit 1 of the first mask gives additive 2; bits 0 and 2 of the second give allergens A and C.
  store::ConfirmItemMarks(f.tables.marks, 1, {1U << 1, 1U | (1U << 2), false, {}});
  const publication::MenuCard card = f.Build(3, "EUR");
  EXPECT_EQ(card.number, 3);
  EXPECT_EQ(card.title, "Hauptgerichte");
  ASSERT_EQ(card.entries.size(), 4U);
  EXPECT_EQ(card.entries[0],
            (MenuEntry{MenuEntry::Kind::kDish, "Wiener Schnitzel", {"mit Kartoffelsalat"}, "14,50 €", "A,C,2"}));
  EXPECT_EQ(card.entries[1], (MenuEntry{MenuEntry::Kind::kHeading, "Suppen", {}, "", ""}));
  EXPECT_EQ(card.entries[2], (MenuEntry{MenuEntry::Kind::kSpace, "", {}, "", ""}));
  EXPECT_EQ(card.entries[3], (MenuEntry{MenuEntry::Kind::kDish, "Grünkohl", {"nach Art des Hauses"}, "", ""}));
  EXPECT_EQ(card.legend, (std::vector<std::string>{"A Gluten", "C Ei", "2 mit Konservierungsstoff"}));
}

TEST(MenuBuilder, TheDailyCardAndACardInDmAndUnconfirmedMarks) {
  CardFixture f;
  // Allergen A is set but unconfirmed, so neither the dish nor the legend may show it.
  f.tables.marks.items[1] = {0, 1U, false, store::ItemMarks::State::kUnconfirmed};
  f.tables.marks.recorded[1] = {12, std::string_view("Schnitzel")};
  // Card 0 is the daily card: its title is expected although the fixture sets none.
  const publication::MenuCard card = f.Build(0, "DM");
  EXPECT_EQ(card.title, "Tageskarte");
  EXPECT_EQ(card.entries[0].price, "14,50 DM");
  EXPECT_EQ(card.entries[0].codes, "");
  EXPECT_TRUE(card.legend.empty());
}

TEST(MenuBuilder, PrintedMenuCardsAreThoseWithATitleAndAPage) {
  CardFixture f;
  f.tables.cards[7].title = std::string_view("Getr\x84nke");
  f.tables.cards[7].page = 2;
  f.tables.cards[9].title = std::string_view("Entwurf");  // no page: never printed
  f.tables.cards[11].page = 1;                            // no title: not in use
  EXPECT_EQ(publication::PrintedMenuCards(f.tables), (std::vector<int>{3, 7}));
}

}  // namespace
