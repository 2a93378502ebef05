#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/record_codec.h"
#include "store/tables.h"

namespace store {

// The item journal (tafelino.jnl) makes a change of an item whole across a
// power cut. An item's further lines are in its record of the item text
// file, the rest in the header file, and the two are written one after the
// other. Before the record is written, the journal keeps what the record was
// and the entry the header file is to hold; the next load finds the header
// file either holding that entry, and the new record stays, or not, and the
// old record is written back. It exists from such a write until the header
// file holds the change.
struct JournalEntry {
  // Number, group, first line and price as the header file will hold them.
  ItemEntry expected;
  // The record as the file held it before; none where the file ended before
  // the slot's record.
  std::optional<ItemTextRecord> oldRecord;

  // Whether the header file's entry of the slot is the expected one.
  bool HeldBy(const ItemEntry& entry) const;
};

using ItemJournal = std::map<int, JournalEntry>;  // by slot

// CP437 lines with CR LF: the count of entries, then for each the slot,
// number, group, first line, price line, and the old record in hexadecimal
// digits, or "-" for none.
std::string FormatItemJournal(const ItemJournal& journal);
// Throws RunTimeError, naming the file and line, for a journal that is not
// one.
ItemJournal ParseItemJournal(std::string_view bytes, const std::string& fileName);

}  // namespace store
