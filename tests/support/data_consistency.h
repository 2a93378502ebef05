#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "store/data_store.h"
#include "store/tables.h"

namespace testing_support {

// One way in which the files of a data directory do not agree.
struct Disagreement {
  enum class Kind {
    kLoadFailed,        // the load ended with a run-time error (text: its report)
    kPartialRecords,    // a record file is not a whole number of records (text: the file)
    kRecordUnreadable,  // a record could not be read (text: the report)
    kItemCount,         // the header's item count against the occupied slots
    kEntryCount,        // a card record claims more entries than it holds
    kSlotOutOfRange,    // a card entry names no slot of the table
    kFreeSlotOnCard,    // a card entry names a free slot
    kLinesUsed,         // a card's linesUsed against its account
    kUsageCount,        // a slot's usageCount against the entries that name it
  };
  Kind kind;
  int card = -1;  // the card concerned, -1 for none
  int slot = 0;   // the slot concerned, 0 for none
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const Disagreement& disagreement);
std::ostream& operator<<(std::ostream& out, const std::vector<Disagreement>& disagreements);

// What a fresh store finds in a data directory, read without changing it.
struct DataSnapshot {
  // False when there is no header file: the next start is a first run, and
  // the tables hold the first-run values.
  bool headerPresent = false;
  store::LoadOutcome outcome = store::LoadOutcome::kFirstRun;
  std::unique_ptr<store::Tables> tables;
  // Records indexed by card number and by item slot (slot 0 unused); empty
  // records where none could be read.
  std::vector<store::CardContent> cardContents;
  std::vector<store::ItemText> itemTexts;
  std::vector<Disagreement> disagreements;
};

// Loads the directory with its own store: every record file must be a whole
// number of records, the header's usage counts must equal the card entries
// that name each slot, and each card's linesUsed must equal its account
// (2 for a printed heading, plus each entry's print lines and 1). A header
// of another version counts as a load failure.
DataSnapshot ReadDataSnapshot(const std::filesystem::path& directory);

// The disagreements that an operation still open on the given cards and
// slots cannot explain: their linesUsed, their usage counts and entries
// naming a free slot on those cards are explained; failed loads, partial
// record files and the item count never are.
std::vector<Disagreement> Unexplained(const std::vector<Disagreement>& disagreements, const std::set<int>& cards,
                                      const std::set<int>& slots);

}  // namespace testing_support
