/*
 * Builds a small fixed menu data set in an empty directory, going through store::DataStore instead
 * of writing file bytes itself. Constant tables describe the items, groups and cards, and
 * WriteSeedDataSet copies them into a freshly loaded store. Main entries go into data.tables,
 * while further text lines and card contents pass through one shared buffer each and are written
 * record by record. The recount and the save come last because they work on what the earlier steps
 * left.
 */
#include "harness/seed_data_set.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "base/cp437.h"
#include "console/calendar.h"
#include "store/data_store.h"

namespace fuzz {

namespace {

using base::operator""_cp;

// text1 goes into the item table, text2 and text3 into the item's text record; an item of one line
// still gets a record, with both lines empty.
struct SeedItem {
  int slot;
  std::uint16_t number;
  std::uint8_t group;
  std::string_view text1;
  std::string_view text2;
  std::string_view text3;
  double price;
};

// Slot 9 stays free; slot 10 is on no card.
constexpr std::array<SeedItem, 9> kItems = {{
    {1, 10, 1, "Tomatensuppe", "mit Sahnehaube", "", 4.5},
    {2, 11, 1, "Gulaschsuppe", "", "", 5.2},
    {3, 20, 2, "Wiener Schnitzel", "mit Pommes frites", "und gemischtem Salat", 12.5},
    {4, 21, 2, "Rinderroulade", "mit Rotkohl und Klößen"_cp, "", 14.9},
    {5, 30, 3, "Apfelstrudel", "mit Vanillesoße"_cp, "", 4.2},
    {6, 40, 4, "Mineralwasser 0,5 l", "", "", 2.5},
    {7, 41, 4, "Pils vom Fass", "0,4 l", "", 3.2},
    {8, 500, store::kTextLineGroup, "Heute frisch aus der Küche:"_cp, "", "", 0.0},
    {10, 12, 1, "Linsensuppe", "mit Speck", "nach Art des Hauses", 4.8},
}};

struct SeedGroup {
  int group;
  std::string_view name;
};

constexpr std::array<SeedGroup, 4> kGroups = {{
    {1, "Suppen"},
    {2, "Hauptgerichte"},
    {3, "Nachspeisen"},
    {4, "Getränke"_cp},
}};

// A shorter list is filled up with zeros: card 3's {6, 7} becomes 6, 7, 0, 0. A card with four
// entries has no 0 and ends with the array.
constexpr std::size_t kMostSeedEntries = 4;

// A card whose title is empty keeps the header SetDefaults gives it.
struct SeedCard {
  int card;
  std::string_view title;
  std::uint8_t lineCapacity;
  std::uint8_t page;
  std::uint8_t startLine;
  bool printHeading;
  std::array<std::uint16_t, kMostSeedEntries> slots;  // 0 ends the entries
};

// Card 4 takes its 3 three-line entries in exactly its 12 lines.
constexpr std::array<SeedCard, 5> kCards = {{
    {0, "", 0, 0, 0, false, {8, 1, 3, 5}},
    {1, "Mittagskarte", 40, 1, 5, true, {2, 3, 4, 7}},
    {2, "Abendkarte", 30, 2, 3, false, {3, 4, 5, 6}},
    {3, "Getränkekarte"_cp, 20, 3, 1, true, {6, 7}},
    {4, "Kinderkarte", 12, 4, 1, false, {3, 3, 3}},
}};

void PutItems(store::DataStore& data) {
  store::Tables& tables = data.tables;
  for (const SeedItem& seed : kItems) {
    tables.items[seed.slot] = {seed.number, seed.group, seed.text1, seed.price, 0};
    // Counts items, not the highest slot: slots 1 to 8 and 10 make 9.
    ++tables.itemCount;
    tables.itemTextBuffer = {seed.text2, seed.text3};
    data.SeekItemText(seed.slot);
    data.WriteItemText();
  }
}

void PutCards(store::DataStore& data, store::DayNumber entryDate) {
  store::Tables& tables = data.tables;
  for (const SeedCard& seed : kCards) {
    if (!seed.title.empty()) {
      tables.cards[seed.card] = {seed.title, seed.lineCapacity, 0, seed.page, seed.startLine, seed.printHeading};
    }
    store::CardContent& content = tables.cardContentBuffer;
    // The buffer still holds the card before. Without clearing it, card 1 would go on counting at
    // 5 after the four entries of card 0.
    content = {};
    for (const std::uint16_t slot : seed.slots) {
      if (slot == 0) break;
      // Raised before use, so entries are stored from index 1: card 3 ends with entryCount 2 and
      // its slots 6 and 7 at indexes 1 and 2.
      ++content.entryCount;
      content.itemSlot[content.entryCount] = slot;
      content.entryDate[content.entryCount] = entryDate;
    }
    data.SeekCardContent(seed.card);
    data.WriteCardContent();
  }
}

}  // namespace

void WriteSeedDataSet(const std::filesystem::path& directory, const pc::DosDate& today) {
  store::DataStore data(directory);
  store::SetDefaults(data.tables, today);
  // Must come before PutItems and PutCards, whose record writes need the files that a load leaves
  // open.
  if (data.LoadData() != store::LoadOutcome::kFirstRun) throw std::runtime_error("the seed directory is not empty");
  PutItems(data);
  PutCards(data, console::DateToDayNumber(today.day, today.month, today.year));
  for (const SeedGroup& seed : kGroups) data.tables.groups[seed.group] = seed.name;
  data.tables.settings[store::Setting::changeLogEnabled] = 1;
  // Needs the card records already written, and must precede SaveData so that the saved tables
  // hold the new counts.
  data.RecountCardAccounts();
  data.SaveData();
}

}  // namespace fuzz
