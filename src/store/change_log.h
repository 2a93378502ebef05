#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/data_store.h"
#include "store/tables.h"

namespace store {

// Appends text to the change log file (creating it), whole or not at all,
// and makes it durable: a failed or short write leaves the file as it was
// before. A failure throws RunTimeError.
void AppendToLogFile(const std::filesystem::path& file, std::string_view text);

// The change log "tafelino.pro" of a data set: one record appended for every
// new and every deleted item and every changed price while setting 11 is 1,
// through the store
// (DataStore::AppendToChangeLog), which keeps a record that could not be
// appended for its next save.
class ChangeLog {
 public:
  // currency: CP437 text written after the price of a new item.
  ChangeLog(DataStore& data, std::string currency);

  // "***** Neuanlage *****" and the item's fields, after it is stored.
  void WriteNewItem(const ProgramSettings& settings, const ItemEntry& item, const ItemText& text);
  // "***** Datensatz löschen *****" with its number and first line, before
  // the slot is cleared.
  void WriteDeletion(const ProgramSettings& settings, const ItemEntry& item);
  // "***** Umstellung DM -> EUR *****" with the day and the rate (such as
  // "1,95583"), once every price is converted.
  void WriteEuroChangeover(const ProgramSettings& settings, const pc::DosDate& day, std::string_view rate);
  // "***** Preisänderung *****" with the item's number, first line and new
  // price in the lines of a new item, after the price is stored.
  void WritePriceChange(const ProgramSettings& settings, const ItemEntry& item);

 private:
  DataStore& data_;
  std::string currency_;
};

}  // namespace store
