#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

class RecordFile;

enum class LoadOutcome {
  kLoaded,        // the data files were read
  kFirstRun,      // there was no header file: the record files were created
  kWrongVersion,  // the header file is of another version; nothing was kept open
};

// The tables in memory and the data files of one data directory. The item
// text file and the card content file stay open from LoadData to SaveData
// and are read and written a record at a time through the two buffers of the
// tables. Every failed file operation throws RunTimeError.
class DataStore {
 public:
  explicit DataStore(std::filesystem::path directory);
  ~DataStore();
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  Tables tables;

  const std::filesystem::path& Directory() const { return directory_; }

  // Pre: the record files are closed.
  LoadOutcome LoadData();
  // Closes the record files and replaces the printer, header and settings
  // files; a failure leaves every old file as it was.
  void SaveData();
  // Whether the record files are open (between LoadData and SaveData).
  bool IsOpen() const;

  // Record access at a record number (the item slot, the card number).
  // Read empties the buffer first, then reads the record into it.
  void SeekItemText(int recordNumber);
  void ReadItemText();
  void WriteItemText();
  void SeekCardContent(int recordNumber);
  void ReadCardContent();
  void WriteCardContent();

 private:
  LoadOutcome LoadFiles();
  // The first run's record files: the item text file empty, the card content
  // file with a cleared record for every card.
  void CreateRecordFiles();
  std::filesystem::path PathOf(std::string_view name) const;
  std::optional<std::string> ReadDataFile(std::string_view name) const;

  std::filesystem::path directory_;
  std::unique_ptr<RecordFile> itemTextFile_;
  std::unique_ptr<RecordFile> cardContentFile_;
};

}  // namespace store
