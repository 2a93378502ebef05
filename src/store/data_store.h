#pragma once

#include <array>
#include <bitset>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file_names.h"
#include "store/item_journal.h"
#include "store/record_codec.h"
#include "store/tables.h"
#include "store/whole_file.h"

namespace store {

class RecordFile;

enum class LoadOutcome {
  kLoaded,        // the data files were read
  kFirstRun,      // there was no data set: the record files were created
  kWrongVersion,  // the header file is of another version; nothing was kept open
  kNameClash,     // a data file is there under two names (NameClash); nothing was read
  // The header file is missing, or is a link that leads nowhere, while other
  // files of the data set hold data (FilesWithData): a first run would put
  // an empty data set over them. Nothing was written.
  kHeaderMissing,
  // There is no data set, but the directory holds other files than the
  // program's own (a home directory, say): a new data set is made there only
  // once ConfirmNewDataSet was called. Nothing was written.
  kOtherFiles,
  // A data file is a symbolic link of another account's, which the program
  // does not follow (ForeignLink names it). Nothing was read.
  kForeignLink,
};

// The tables in memory and the data files of one data directory. The item
// text file and the card content file stay open from LoadData to SaveData
// and are read and written a record at a time through the two buffers of the
// tables. Every failed file operation throws RunTimeError. A record or a
// change log record whose write failed is kept: reads find it, another try
// (WritePending) or the next save writes it first, so that a full disk
// loses nothing of what is in memory.
class DataStore {
 public:
  explicit DataStore(std::filesystem::path directory);
  ~DataStore();
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  Tables tables;

  const std::filesystem::path& Directory() const { return directory_; }
  // The two names of one data file that made LoadData give kNameClash.
  const std::optional<std::pair<std::string, std::string>>& NameClash() const { return names_.Clash(); }
  // The change log, under the name it had at LoadData.
  std::filesystem::path ChangeLogPath() const { return PathOf(kChangeLogFileName); }

  // Pre: the record files are closed.
  LoadOutcome LoadData();
  // Lets the next LoadData make a new data set in a directory that holds
  // other files (kOtherFiles).
  void ConfirmNewDataSet() { newDataSetConfirmed_ = true; }
  // After kHeaderMissing: the names of the other data files that hold data,
  // as the directory has them, and whether the header file's name is there
  // at all (a link that leads nowhere).
  std::vector<std::string> FilesWithData() const;
  bool HeaderNameListed() const { return names_.ListedAs(kHeaderFileName) != DataFileNames::Listed::kAbsent; }
  const std::string& HeaderFileName() const { return names_.Of(kHeaderFileName); }
  // A data file's name as the directory had it at the load, or its usual
  // name. Pre: usualName is one of kDataFileNames.
  const std::string& FileName(std::string_view usualName) const { return names_.Of(usualName); }
  // After kForeignLink: the data file's name, as the directory has it.
  const std::string& ForeignLink() const { return foreignLink_; }
  // Replaces all of the printer, currency (when the data set has a
  // currency), marks and house files (when it has marks or the house's
  // details), header and settings files, in the
  // way SaveTables replaces them, then closes the record files. After any failure both record files are
  // open, so that the save can be tried again and the work can go on.
  void SaveData();
  // Replaces those of the printer, currency, marks, header, settings and house files whose content
  // on the disk differs from the tables' (the tables changed since the file
  // was loaded or last written, or it was not there). Each file is replaced
  // whole or not at all; the renames come one at a time after all new
  // contents are written and synced, so that a failure before them leaves
  // every old file, and a failed rename those before it replaced. The record
  // files stay open. Called when an operation of the user is complete, so
  // that a crash loses at most the one in progress.
  void SaveTables();
  // Removes what a killed run left of its saves. Pre: this process holds
  // the data directory's lock.
  void RemoveLeftoverTemporaries() const;
  // The marks that the load found made for another item than their slot's:
  // those left unconfirmed and those of slots that are free now.
  int MarksUnmatchedAtLoad() const { return marksUnmatchedAtLoad_; }
  // Whether the record files are open (between LoadData and SaveData).
  bool IsOpen() const;
  // Recounts each item's usageCount and each card's linesUsed from the card
  // records, as a crash between a record's write and the header's can leave
  // them (the DOS program's crashes too). True when a count was wrong; the
  // tables then hold the right ones, which the next save writes. Pre: the
  // record files are open.
  bool RecountCardAccounts();

  // While it lives, the record files are read once each, whole, and their
  // records are read from memory, with the same results and errors, for
  // work that reads hundreds of them: a printout. Writes go to
  // the file as ever, and to the copy. A file that cannot be read whole is
  // read record by record.
  class RecordsInMemory {
   public:
    explicit RecordsInMemory(DataStore& data);
    ~RecordsInMemory();
    RecordsInMemory(const RecordsInMemory&) = delete;
    RecordsInMemory& operator=(const RecordsInMemory&) = delete;

   private:
    DataStore& data_;
  };

  // Record access at a record number (the item slot, the card number).
  // Read empties the buffer first, then reads the record into it.
  void SeekItemText(int recordNumber);
  void ReadItemText();
  void WriteItemText();
  void SeekCardContent(int recordNumber);
  void ReadCardContent();
  void WriteCardContent();

  // Appends a record to the change log, after any kept before it.
  void AppendToChangeLog(std::string_view record);
  // Writes the records and the change log text kept from failed writes.
  void WritePending();

 private:
  LoadOutcome LoadFiles();
  // What a load finds where the header file is missing.
  LoadOutcome WithoutHeader();
  // The marks file, or the marks of a data set without one.
  void LoadMarks();
  void RefuseFilesThatAreNotRegular() const;
  // The first data file that is a link the program must not follow.
  std::optional<std::string> FindForeignLink() const;
  // Whether a data file other than the header is there with data in it: a
  // text file with any byte, a record file with a byte other than 0 in the
  // records it can mean (a killed first run leaves them empty or cleared).
  bool HoldsData(std::string_view name) const;
  // The first run's record files: the item text file empty, the card content
  // file with a cleared record for every card.
  void CreateRecordFiles();
  // Opens those of the record files that are closed.
  void OpenRecordFiles();
  // The data file's path for opening it: joined as a string, since a
  // std::filesystem::path is taken apart into its parts on every join.
  std::string PathOf(std::string_view name) const;
  std::optional<FileBytes> ReadDataFile(std::string_view name) const;
  // Whether the directory has an entry of the data file's name, or cannot
  // tell.
  bool Present(std::string_view name) const;
  enum class Replace { kAll, kChanged };
  void ReplaceTableFiles(Replace which);
  void WritePendingRecords();
  // An item text record about to be written: its entry in the journal,
  // which holds the record as the file has it now and the entry the header
  // file is to hold.
  void JournalItemText(int slot);
  // The journal on disk before any item text record it covers is written.
  void WriteItemJournalIfDue();
  // Once the header file holds every change the journal covers, as the
  // tables have them now.
  void HeaderWritten();
  void NoteCommittedItems();
  void DropItemJournal();
  // At a load: each change the journal covers that the header file does
  // not hold is taken back, then the journal is removed.
  void RecoverItemJournal();
  std::vector<int> PrintLinesOfSlots() const;
  void WritePendingChangeLog();
  // Whether the data file of the name holds other bytes than the content.
  bool Differs(std::string_view name, const std::string& content) const;

  std::filesystem::path directory_;
  // The data files' names in the directory, found anew by each LoadData.
  DataFileNames names_;
  std::unique_ptr<RecordFile> itemTextFile_;
  std::unique_ptr<RecordFile> cardContentFile_;
  // The records at the last seek, and those not yet written, by number.
  int itemTextPosition_ = 0;
  int cardContentPosition_ = 0;
  std::map<int, ItemTextRecord> pendingItemTexts_;
  std::map<int, CardContentRecord> pendingCardContents_;
  std::string pendingChangeLog_;
  // The slots that hold an item in the header file on disk: only their
  // records need the journal, since a record no entry names is never read.
  std::bitset<kItemSlots + 1> committedItems_;
  ItemJournal itemJournal_;
  bool itemJournalOnDisk_ = false;  // the file may exist
  bool newDataSetConfirmed_ = false;
  int marksUnmatchedAtLoad_ = 0;
  std::string foreignLink_;
};

}  // namespace store
