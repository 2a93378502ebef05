/*
 * Turns slots of the store's tables into UTF-8 entries that the outputs can set. BuildMenuCard
 * asks for the content's slots once and uses that list both for the entries, through
 * BuildMenuEntry, and for the legend, so the two cover the same items. The tables are only read,
 * and nothing is kept between calls.
 */
#include "publication/menu_builder.h"

#include <string>

#include "base/cp437.h"
#include "base/price_text.h"
#include "store/item_marks.h"

namespace publication {

namespace {

constexpr std::string_view kDailyCardTitle = "Tageskarte";
constexpr std::string_view kBlankLineWord = "Leerzeile";

// A text of the data files as UTF-8, without the blanks a field leaves at
// its end.
std::string Text(std::string_view cp437) {
  // A field of blanks only has no such position and becomes an empty text; in "Suppe   " the last
  // letter is at index 4, so 5 characters stay.
  const std::size_t end = cp437.find_last_not_of(' ');
  return base::Cp437ToUtf8(cp437.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

MenuEntry BuildMenuEntry(const store::Tables& tables, int slot, const ItemTextOf& itemText, std::string_view currency) {
  const store::ItemEntry& item = tables.items[slot];
  MenuEntry entry;
  // Tested before the group, so the word makes an empty line in any group, and only as a prefix,
  // so whatever follows it is ignored.
  if (item.text1.View().starts_with(kBlankLineWord)) {
    entry.kind = MenuEntry::Kind::kSpace;
    return entry;
  }
  entry.name = Text(item.text1.View());
  if (item.group == store::kTextLineGroup) {
    entry.kind = MenuEntry::Kind::kHeading;
    return entry;
  }
  // Asked for only past both early returns: a caller that reads a record at a time is spared the
  // read for headings and empty lines.
  const store::ItemText texts = itemText(slot);
  for (const auto* line : {&texts.text2, &texts.text3}) {
    if (std::string text = Text(line->View()); !text.empty()) entry.lines.push_back(std::move(text));
  }
  if (item.price != 0.0) entry.price = base::GermanPriceUtf8(item.price, currency);
  entry.codes = Text(store::ConfirmedMarkCodes(tables.marks, slot));
  return entry;
}

MenuCard BuildMenuCard(const store::Tables& tables, int card, const store::CardContent& content,
                       const ItemTextOf& itemText, std::string_view currency) {
  MenuCard menu;
  menu.number = card;
  menu.title = card == 0 ? std::string(kDailyCardTitle) : Text(tables.cards[card].title.View());
  const std::vector<int> slots = store::EntrySlots(content);
  for (const int slot : slots) menu.entries.push_back(BuildMenuEntry(tables, slot, itemText, currency));
  for (const std::string& line : store::MarkLegend(tables.marks, slots)) menu.legend.push_back(Text(line));
  return menu;
}

std::vector<int> PrintedMenuCards(const store::Tables& tables) {
  std::vector<int> cards;
  for (int card = store::kFirstMenuCard; card <= store::kLastMenuCard; ++card) {
    const store::CardHeader& header = tables.cards[card];
    if (!header.title.Empty() && header.page != 0) cards.push_back(card);
  }
  return cards;
}

}  // namespace publication
