#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

// The change log "tafelino.pro": one record appended for every new and
// every deleted item while setting 11 is 1. The file is opened for each
// record and closed after it. A failed write throws RunTimeError.
class ChangeLog {
 public:
  // file: the change log of the data directory, under the name it has;
  // currency: CP437 text written after the price of a new item.
  ChangeLog(std::filesystem::path file, std::string currency);

  // "***** Neuanlage *****" and the item's fields, after it is stored.
  void WriteNewItem(const ProgramSettings& settings, const ItemEntry& item, const ItemText& text);
  // "***** Datensatz löschen *****" with its number and first line, before
  // the slot is cleared.
  void WriteDeletion(const ProgramSettings& settings, const ItemEntry& item);

 private:
  // Opens the file for appending (creating it), writes the record, makes it
  // durable and closes the file again.
  void Append(std::string_view record);

  std::filesystem::path path_;
  std::string currency_;
};

}  // namespace store
