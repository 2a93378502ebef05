#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "store/indexed_table.h"
#include "store/tables.h"

namespace store {

// A data set as one moment of it, for the programs that read a data
// directory beside the running program (the export): the tables as
// LoadData reads them, and every record of the two record files.
struct DataSetSnapshot {
  // As LoadData fills them after SetDefaults, with today left at its
  // default date (no run of the program is dated) and the record buffers
  // empty.
  Tables tables;
  // The further lines of every slot; a record the file does not hold is
  // empty.
  IndexedTable<ItemText, 1, kItemSlots> itemTexts;
  IndexedTable<CardContent, 0, kCardCount - 1> cardContents;
};

// No consistent read: a file of the data set changed during every try, or
// an item's change was under way (its journal was there). The message
// says which.
class DataSetChanging : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SnapshotTries {
  int tries = 5;
  std::chrono::milliseconds pause{20};
  // Called in every try after each file is read, with its usual name, the
  // header file first: a test's seam for a change during the read.
  std::function<void(std::string_view usualName)> afterRead;
};

// Reads the data set of the directory without writing anything and
// without its lock, so that the running program is never kept waiting.
// The header file is read first; each file read stays open until the
// end, where every data file must still be the one read (the same inode,
// size and modification time, found under its name), and the item journal must
// be absent, as it was at the start. Otherwise the read is made again,
// after a pause, up to the tries, and then fails with DataSetChanging.
// Names are found in any case; a data file that is a link is followed
// only where LoadData follows it. Throws RunTimeError for what LoadData
// refuses or fails on: no header file (2), a header file of another
// version, a data file under two names, a link of another account's, a
// file that is not a regular one or cannot be read, a record file that is
// not a whole number of records (100), and each parser's faults.
DataSetSnapshot ReadDataSetSnapshot(const std::filesystem::path& directory, const SnapshotTries& tries = {});

}  // namespace store
