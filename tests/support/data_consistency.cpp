/*
 * Loads a data directory through a store of its own and cross-checks the header's totals against
 * the records, so that a test gets a list of contradictions instead of a first failure. The sizes
 * of the record files are checked first, then the header is loaded, then the item texts are read,
 * then the cards. Each pass hands a table indexed by slot to the next: print lines per item feed
 * the card accounts, and entries per item feed the usage counts. Findings gather in the snapshot,
 * and a caller can filter out those an unfinished operation accounts for.
 */
#include "support/data_consistency.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "store/data_file_names.h"
#include "store/record_codec.h"
#include "store/run_time_error.h"

namespace testing_support {

namespace {

using Kind = Disagreement::Kind;

// Fixed, so that the default tables do not depend on the day the test runs.
constexpr pc::DosDate kToday = {22, 12, 2026};

struct RecordFileShape {
  std::string_view name;
  std::size_t recordSize;
};
constexpr std::array<RecordFileShape, 2> kRecordFiles = {{
    {store::kItemTextFileName, store::kItemTextRecordSize},
    {store::kCardContentFileName, store::kCardContentRecordSize},
}};

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kLoadFailed:
      return "load failed";
    case Kind::kPartialRecords:
      return "not a whole number of records";
    case Kind::kRecordUnreadable:
      return "record unreadable";
    case Kind::kItemCount:
      return "item count";
    case Kind::kEntryCount:
      return "entry count";
    case Kind::kSlotOutOfRange:
      return "entry names no slot";
    case Kind::kFreeSlotOnCard:
      return "entry names a free slot";
    case Kind::kLinesUsed:
      return "linesUsed";
    case Kind::kUsageCount:
      return "usageCount";
  }
  return "?";
}

// Works on the bare files, before the store opens them. A file whose size cannot be read is passed
// over, and an empty one counts as zero whole records.
void CheckRecordFileSizes(const std::filesystem::path& directory, std::vector<Disagreement>& found) {
  for (const RecordFileShape& file : kRecordFiles) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(directory / file.name, error);
    if (error || size % file.recordSize == 0) continue;
    found.push_back({Kind::kPartialRecords, -1, 0, std::string(file.name) + " has " + std::to_string(size) + " bytes"});
  }
}

// Reads the item texts of the occupied slots; returns each slot's print lines.
std::vector<int> ReadItemTexts(store::DataStore& data, DataSnapshot& snapshot) {
  const store::Tables& tables = data.tables;
  // Slots count from 1, hence the extra element; a free slot keeps 0 lines.
  std::vector<int> linesOfItem(store::kItemSlots + 1, 0);
  int occupied = 0;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    if (tables.items[slot].number == 0) continue;
    ++occupied;
    // Each read fills the one buffer in the tables, so the text is copied out before the next slot
    // is read.
    data.SeekItemText(slot);
    data.ReadItemText();
    snapshot.itemTexts[slot] = tables.itemTextBuffer;
    // The first text always counts as a line, even when empty: an item with only text3 set takes 1
    // + 0 + 1 = 2 lines.
    linesOfItem[slot] = 1 + !tables.itemTextBuffer.text2.Empty() + !tables.itemTextBuffer.text3.Empty();
  }
  if (tables.itemCount != occupied) {
    snapshot.disagreements.push_back(
        {Kind::kItemCount, -1, 0,
         "header counts " + std::to_string(tables.itemCount) + ", " + std::to_string(occupied) + " slots occupied"});
  }
  return linesOfItem;
}

// Checks each card's account against its record; returns the entries that
// name each slot.
std::vector<int> CheckCards(store::DataStore& data, const std::vector<int>& linesOfItem, DataSnapshot& snapshot) {
  const store::Tables& tables = data.tables;
  std::vector<int> entriesOfItem(store::kItemSlots + 1, 0);
  std::vector<Disagreement>& found = snapshot.disagreements;
  for (int card = 0; card < store::kCardCount; ++card) {
    data.SeekCardContent(card);
    data.ReadCardContent();
    const store::CardContent& content = tables.cardContentBuffer;
    snapshot.cardContents[card] = content;
    if (content.entryCount > store::kCardEntries) {
      found.push_back({Kind::kEntryCount, card, 0, std::to_string(content.entryCount) + " entries"});
    }
    // With a heading and two items of 1 and 3 print lines the account is 2 + (1 + 1) + (3 + 1) =
    // 8.
    int account = tables.cards[card].printHeading ? 2 : 0;
    // A count that is too large has been reported above; the limit keeps the loop within the
    // entries a record holds.
    for (int line = 1; line <= std::min<int>(content.entryCount, store::kCardEntries); ++line) {
      const int slot = content.itemSlot[line];
      if (slot < 1 || slot > store::kItemSlots) {
        found.push_back({Kind::kSlotOutOfRange, card, 0, "line " + std::to_string(line) + ": " + std::to_string(slot)});
        // Such a number must not index the tables. The entry adds nothing to the account, so the
        // card may show up under linesUsed as well.
        continue;
      }
      if (tables.items[slot].number == 0) {
        found.push_back({Kind::kFreeSlotOnCard, card, slot, "line " + std::to_string(line)});
      }
      // An entry naming a free slot is counted too: it raises that slot's entries and adds 0 + 1
      // to the account.
      ++entriesOfItem[slot];
      account += linesOfItem[slot] + 1;
    }
    if (tables.cards[card].linesUsed != account) {
      found.push_back(
          {Kind::kLinesUsed, card, 0,
           "header " + std::to_string(tables.cards[card].linesUsed) + ", account " + std::to_string(account)});
    }
  }
  return entriesOfItem;
}

// Free slots are compared as well, so a usage count left on one without entries is found.
void CheckUsageCounts(const store::Tables& tables, const std::vector<int>& entriesOfItem,
                      std::vector<Disagreement>& found) {
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    if (tables.items[slot].usageCount == entriesOfItem[slot]) continue;
    found.push_back({Kind::kUsageCount, -1, slot,
                     "header " + std::to_string(tables.items[slot].usageCount) + ", " +
                         std::to_string(entriesOfItem[slot]) + " entries"});
  }
}

void LoadAndCheck(store::DataStore& data, DataSnapshot& snapshot) {
  try {
    snapshot.outcome = data.LoadData();
  } catch (const store::RunTimeError& error) {
    snapshot.disagreements.push_back({Kind::kLoadFailed, -1, 0, error.Report()});
    return;
  }
  if (snapshot.outcome != store::LoadOutcome::kLoaded) {
    snapshot.disagreements.push_back({Kind::kLoadFailed, -1, 0, "the header file is of another version"});
    return;
  }
  // Separate from the load, so that an unreadable record gets its own kind. The first one ends the
  // checks; what was read and found before it stays in the snapshot.
  try {
    const std::vector<int> linesOfItem = ReadItemTexts(data, snapshot);
    const std::vector<int> entriesOfItem = CheckCards(data, linesOfItem, snapshot);
    CheckUsageCounts(data.tables, entriesOfItem, snapshot.disagreements);
  } catch (const store::RunTimeError& error) {
    snapshot.disagreements.push_back({Kind::kRecordUnreadable, -1, 0, error.Report()});
  }
}

// A free slot on a card is judged by its card alone, although the disagreement names the slot too.
bool ExplainedBy(const Disagreement& disagreement, const std::set<int>& cards, const std::set<int>& slots) {
  switch (disagreement.kind) {
    case Kind::kLinesUsed:
    case Kind::kFreeSlotOnCard:
      return cards.contains(disagreement.card);
    case Kind::kUsageCount:
      return slots.contains(disagreement.slot);
    default:
      return false;
  }
}

}  // namespace

// Card 0 is a real card, so -1 stands for none, while slots start at 1 and 0 can. A full line
// reads "usageCount of slot 7 (header 2, 3 entries)".
std::ostream& operator<<(std::ostream& out, const Disagreement& disagreement) {
  out << KindName(disagreement.kind);
  if (disagreement.card >= 0) out << " of card " << disagreement.card;
  if (disagreement.slot > 0) out << " of slot " << disagreement.slot;
  if (!disagreement.text.empty()) out << " (" << disagreement.text << ")";
  return out;
}

std::ostream& operator<<(std::ostream& out, const std::vector<Disagreement>& disagreements) {
  for (const Disagreement& disagreement : disagreements) out << "\n  " << disagreement;
  return out;
}

DataSnapshot ReadDataSnapshot(const std::filesystem::path& directory) {
  DataSnapshot snapshot;
  // Sized before anything can fail, so that callers may index by card or slot even after a failed
  // load.
  snapshot.cardContents.resize(store::kCardCount);
  snapshot.itemTexts.resize(store::kItemSlots + 1);
  store::DataStore data(directory);
  store::SetDefaults(data.tables, kToday);
  CheckRecordFileSizes(directory, snapshot.disagreements);
  // Without a header the store would create the record files of a first run.
  snapshot.headerPresent = std::filesystem::exists(directory / store::kHeaderFileName);
  if (snapshot.headerPresent) LoadAndCheck(data, snapshot);
  // Copied because the store ends with this function; after a failed load it holds whatever the
  // tables contained by then.
  snapshot.tables = std::make_unique<store::Tables>(data.tables);
  return snapshot;
}

std::vector<Disagreement> Unexplained(const std::vector<Disagreement>& disagreements, const std::set<int>& cards,
                                      const std::set<int>& slots) {
  std::vector<Disagreement> left;
  for (const Disagreement& disagreement : disagreements) {
    if (!ExplainedBy(disagreement, cards, slots)) left.push_back(disagreement);
  }
  return left;
}

}  // namespace testing_support
