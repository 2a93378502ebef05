#include "store/data_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/atomic_replace.h"
#include "base/link_trust.h"
#include "store/change_log.h"
#include "store/currency_file.h"
#include "store/data_file_names.h"
#include "store/header_file.h"
#include "store/house_file.h"
#include "store/marks_file.h"
#include "store/printer_file.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/run_time_error.h"
#include "store/settings_file.h"
#include "store/whole_file.h"

namespace store {

namespace {

// The files written by replacing them: the text files the tables are kept
// in, in the order they are written, then the card content file, which a
// first run makes, and the item journal. The marks file comes before the
// header file too: an item deleted while the header's rename fails or a
// crash comes between them is still in the header, without marks, rather
// than its marks standing beside another item that takes its slot. The
// currency file is renamed
// before the header file that holds the prices in it: should the header's
// rename fail after it, or a crash come between them, the data set names
// the new currency and a second changeover is refused, rather than new
// prices standing under the old currency, where a second changeover would
// convert them again.
constexpr std::array<std::string_view, 8> kReplacedFileNames = {
    kPrinterFileName,  kCurrencyFileName, kMarksFileName,       kHeaderFileName,
    kSettingsFileName, kHouseFileName,    kCardContentFileName, kItemJournalFileName};
constexpr auto kTableFileNames = std::span(kReplacedFileNames).first<6>();

constexpr RecordFile::Shape kItemTextShape{kItemTextRecordSize, kItemSlots + 1};
constexpr RecordFile::Shape kCardContentShape{kCardContentRecordSize, kCardCount};

RecordFile& OpenFile(const std::unique_ptr<RecordFile>& file, std::string_view name) {
  if (!file) throw RunTimeError(RunTimeError::kFileNotOpen, std::string(name), "", "file not open");
  return *file;
}

// A file replacement that failed, as the run-time error that reports it.
RunTimeError WriteFailure(const base::ReplaceError& failure) {
  return RunTimeError(RunTimeError::kDiskWrite, failure.File(), "", failure.code().message(), failure.code().value());
}

// Closes the file if it is open; a failure throws after it is closed.
void CloseFile(std::unique_ptr<RecordFile>& file) {
  const std::unique_ptr<RecordFile> closing = std::move(file);
  if (closing) closing->Close();
}

// Each record leaves the kept ones only once it is written and durable.
template <typename Record>
void WriteKeptRecords(RecordFile& file, std::map<int, Record>& kept) {
  while (!kept.empty()) {
    const auto record = kept.begin();
    file.Seek(record->first);
    file.Write(record->second);
    kept.erase(record);
  }
}

// The record at a number: the one kept from a failed write, or the file's.
template <typename Record>
Record KeptOrRead(RecordFile& file, const std::map<int, Record>& kept, int recordNumber) {
  const auto found = kept.find(recordNumber);
  if (found != kept.end()) return found->second;
  Record record;  // filled by the read, or it throws
  file.Seek(recordNumber);
  file.Read(record);
  return record;
}

// The record at the number decoded into the buffer in place (a list reads
// hundreds of them), which a read that fails leaves empty.
template <typename Buffer, typename Record>
void ReadInto(Buffer& buffer, RecordFile& file, const std::map<int, Record>& kept, int recordNumber,
              void (*decode)(const Record&, Buffer&)) {
  try {
    decode(KeptOrRead(file, kept, recordNumber), buffer);
  } catch (...) {
    buffer = {};
    throw;
  }
}

// The bytes of a record as its fixed-size array.
template <typename Record>
Record AsRecord(std::span<const std::uint8_t> bytes) {
  Record record;
  std::copy_n(bytes.begin(), record.size(), record.begin());
  return record;
}

// The lines an item takes on a card: its first line and each further line
// that holds text; 0 for a free slot.
int PrintLinesOf(const ItemEntry& item, int filledFurtherLines) {
  return item.number == 0 ? 0 : 1 + filledFurtherLines;
}

// A count as the header's byte field holds it.
std::uint8_t AsCount(int count) { return static_cast<std::uint8_t>(std::min(count, 255)); }

}  // namespace

DataStore::DataStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

DataStore::~DataStore() = default;

bool DataStore::IsOpen() const { return itemTextFile_ != nullptr || cardContentFile_ != nullptr; }

LoadOutcome DataStore::LoadData() {
  assert(!IsOpen());
  try {
    return LoadFiles();
  } catch (...) {
    itemTextFile_.reset();
    cardContentFile_.reset();
    throw;
  }
}

LoadOutcome DataStore::LoadFiles() {
  pendingItemTexts_.clear();
  pendingCardContents_.clear();
  pendingChangeLog_.clear();
  itemJournal_.clear();
  itemJournalOnDisk_ = false;
  committedItems_.reset();
  names_ = DataFileNames(directory_);
  if (names_.Clash()) return LoadOutcome::kNameClash;
  if (auto link = FindForeignLink()) {
    foreignLink_ = std::move(*link);
    return LoadOutcome::kForeignLink;
  }
  RefuseFilesThatAreNotRegular();
  const auto printer = ReadDataFile(kPrinterFileName);
  if (printer) ParsePrinterFile(*printer, tables.printer);
  const auto header = ReadDataFile(kHeaderFileName);
  if (!header) return WithoutHeader();
  if (!ParseHeaderFile(*header, tables)) return LoadOutcome::kWrongVersion;
  tables.groups[kTextLineGroup] = kTextLineGroupName;
  const auto settings = ReadDataFile(kSettingsFileName);
  if (settings) ParseSettingsFile(*settings, tables.settings);
  tables.currency.clear();
  if (names_.ListedAs(kCurrencyFileName) != DataFileNames::Listed::kAbsent) {
    if (const auto currency = ReadDataFile(kCurrencyFileName)) tables.currency = ParseCurrencyFile(*currency);
  }
  tables.house = {};
  if (names_.ListedAs(kHouseFileName) != DataFileNames::Listed::kAbsent) {
    if (const auto house = ReadDataFile(kHouseFileName)) tables.house = ParseHouseFile(*house);
  }
  OpenRecordFiles();
  RecoverItemJournal();
  NoteCommittedItems();
  // Matched against the items as the journal's recovery left them.
  LoadMarks();
  return LoadOutcome::kLoaded;
}

void DataStore::LoadMarks() {
  marksUnmatchedAtLoad_ = 0;
  const auto bytes =
      names_.ListedAs(kMarksFileName) == DataFileNames::Listed::kAbsent ? std::nullopt : ReadDataFile(kMarksFileName);
  if (!bytes) {
    SetDefaultMarks(tables.marks);
    return;
  }
  // The file holds both lists; the reading clears the items' marks.
  const MarksFileLoad load = ParseMarksFile(bytes->View(), tables);
  marksUnmatchedAtLoad_ = load.entriesOfFreeSlots + UnconfirmedMarksCount(tables.marks);
}

LoadOutcome DataStore::WithoutHeader() {
  if (HeaderNameListed() || !FilesWithData().empty()) return LoadOutcome::kHeaderMissing;
  if (names_.HoldsOtherFiles() && !newDataSetConfirmed_) return LoadOutcome::kOtherFiles;
  CreateRecordFiles();
  tables.groups[kTextLineGroup] = kTextLineGroupName;
  return LoadOutcome::kFirstRun;
}

std::vector<std::string> DataStore::FilesWithData() const {
  std::vector<std::string> names;
  for (const std::string_view name : kDataFileNames) {
    if (name != kHeaderFileName && HoldsData(name)) names.push_back(names_.Of(name));
  }
  return names;
}

bool DataStore::HoldsData(std::string_view name) const {
  if (names_.ListedAs(name) == DataFileNames::Listed::kAbsent) return false;
  const bool recordFile = name == kItemTextFileName || name == kCardContentFileName;
  if (!recordFile) return true;
  const RecordFile::Shape shape = name == kItemTextFileName ? kItemTextShape : kCardContentShape;
  try {
    bool data = false;
    RecordFile::Open(PathOf(name), names_.Of(name), shape)
        ->VisitRecords([&](int, std::span<const std::uint8_t> record) {
          data = data || std::any_of(record.begin(), record.end(), [](std::uint8_t byte) { return byte != 0; });
        });
    return data;
  } catch (const RunTimeError&) {
    return true;  // what cannot be read as records is no file a first run made
  }
}

void DataStore::OpenRecordFiles() {
  if (!cardContentFile_) {
    cardContentFile_ =
        RecordFile::Open(PathOf(kCardContentFileName), names_.Of(kCardContentFileName), kCardContentShape);
  }
  if (!itemTextFile_) {
    itemTextFile_ = RecordFile::Open(PathOf(kItemTextFileName), names_.Of(kItemTextFileName), kItemTextShape);
  }
}

// Before any file is opened: a FIFO would block the start, a device or a
// socket holds no data. A link counts as the file it leads to; a directory
// fails as the file that cannot be read. The directory's listing tells the
// kind of a file; only a link, or an entry it does not tell, is looked at.
void DataStore::RefuseFilesThatAreNotRegular() const {
  for (const std::string_view name : kDataFileNames) {
    const DataFileNames::Listed listed = names_.ListedAs(name);
    if (listed == DataFileNames::Listed::kAbsent || listed == DataFileNames::Listed::kRegularOrDirectory) continue;
    struct stat status {};
    if (listed == DataFileNames::Listed::kUntold &&
        (::stat(PathOf(name).c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
      continue;
    }
    throw RunTimeError(RunTimeError::kDiskRead, names_.Of(name), "", "not a regular file");
  }
}

// Only a link or an entry whose kind the listing does not tell is looked at.
std::optional<std::string> DataStore::FindForeignLink() const {
  for (const std::string_view name : kDataFileNames) {
    if (names_.ListedAs(name) != DataFileNames::Listed::kUntold) continue;
    struct stat status {};
    const std::string path = PathOf(name);
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && !base::MayFollowLink(path)) {
      return names_.Of(name);
    }
  }
  return std::nullopt;
}

// The cleared records of every card are written by replacing the file, so
// that a kill while a first run writes them leaves the whole file or none,
// never a file that ends in the middle of a record (the next start, a first
// run again, would make it anew, but until then the directory holds a
// record file that no load takes).
void DataStore::CreateRecordFiles() {
  itemTextFile_ = RecordFile::CreateEmpty(PathOf(kItemTextFileName), names_.Of(kItemTextFileName), kItemTextShape);
  const CardContentRecord cleared = EncodeCardContent(tables.cardContentBuffer);
  std::string records;
  records.reserve(cleared.size() * kCardCount);
  for (int card = 0; card < kCardCount; ++card) records.append(cleared.begin(), cleared.end());
  const std::array<base::FileContent, 1> file = {{{names_.Of(kCardContentFileName), records}}};
  try {
    base::ReplaceFiles(directory_, file);
  } catch (const base::ReplaceError& failure) {
    throw WriteFailure(failure);
  }
  cardContentFile_ = RecordFile::Open(PathOf(kCardContentFileName), names_.Of(kCardContentFileName), kCardContentShape);
}

void DataStore::SaveData() {
  ReplaceTableFiles(Replace::kAll);
  try {
    CloseFile(cardContentFile_);
    CloseFile(itemTextFile_);
  } catch (const RunTimeError&) {
    // A file whose sync or close failed is closed all the same; the work
    // that goes on after a save given up needs both.
    OpenRecordFiles();
    throw;
  }
}

void DataStore::SaveTables() { ReplaceTableFiles(Replace::kChanged); }

void DataStore::ReplaceTableFiles(Replace which) {
  // What earlier writes left first: the header written after them counts
  // records that are on disk.
  WritePending();
  // A data set without a currency of its own has no currency file; one
  // that never had marks has no marks file, one that never had the house's
  // details no house file.
  const bool withoutCurrency = tables.currency.empty();
  const bool withoutMarks = !MarksInUse(tables.marks) && !Present(kMarksFileName);
  const bool withoutHouse = tables.house == HouseDetails{} && !Present(kHouseFileName);
  const std::array<std::string, kTableFileNames.size()> contents = {
      FormatPrinterFile(tables.printer),
      withoutCurrency ? std::string() : FormatCurrencyFile(tables.currency),
      withoutMarks ? std::string() : FormatMarksFile(tables),
      FormatHeaderFile(tables),
      FormatSettingsFile(tables.settings),
      withoutHouse ? std::string() : FormatHouseFile(tables.house),
  };
  std::vector<base::FileContent> files;
  for (std::size_t i = 0; i < kTableFileNames.size(); ++i) {
    if (kTableFileNames[i] == kCurrencyFileName && withoutCurrency) continue;
    if (kTableFileNames[i] == kMarksFileName && withoutMarks) continue;
    if (kTableFileNames[i] == kHouseFileName && withoutHouse) continue;
    if (which == Replace::kAll || Differs(kTableFileNames[i], contents[i]))
      files.push_back({names_.Of(kTableFileNames[i]), contents[i]});
  }
  if (!files.empty()) {
    try {
      base::ReplaceFiles(directory_, files);
    } catch (const base::ReplaceError& failure) {
      throw WriteFailure(failure);
    }
  }
  HeaderWritten();
}

// Compared with the disk, not with a copy kept since the load: a full
// header file is some 85 KB of memory. The files the program reads at its
// start hold what it wrote there or what it writes anew; a file that cannot
// be read is written, and the write tells what is wrong.
bool DataStore::Differs(std::string_view name, const std::string& content) const {
  try {
    const std::optional<FileBytes> bytes = ReadDataFile(name);
    return (bytes ? bytes->View() : std::string_view()) != content;
  } catch (const RunTimeError&) {
    return true;
  }
}

// Where the listing at the load showed neither a hidden entry nor a link
// among the table files, there is nothing to look for.
void DataStore::RemoveLeftoverTemporaries() const {
  const bool anyLink = std::ranges::any_of(kReplacedFileNames, [&](std::string_view name) {
    return names_.ListedAs(name) == DataFileNames::Listed::kUntold;
  });
  if (!anyLink && !names_.MayHoldTemporaries()) return;
  std::vector<std::string_view> names;
  for (const std::string_view name : kReplacedFileNames) names.push_back(names_.Of(name));
  base::RemoveLeftoverTemporaries(directory_, names);
}

// Each card's record counted once: the one kept from a failed write, or the
// file's, decoded in turn into one buffer. A count from part of the cards
// would be wrong: without every card's record nothing changes.
bool DataStore::RecountCardAccounts() {
  const std::vector<int> linesOfSlot = PrintLinesOfSlots();
  std::vector<int> uses(kItemSlots + 1, 0);
  std::array<int, kCardCount> accounts{};
  std::bitset<kCardCount> counted;
  CardContent content;
  const auto count = [&](int card, const CardContentRecord& record) {
    DecodeCardContent(record, content);
    int account = tables.cards[card].printHeading ? 2 : 0;
    for (int line = 1; line <= std::min<int>(content.entryCount, kCardEntries); ++line) {
      const int slot = content.itemSlot[line];
      if (slot < 1 || slot > kItemSlots) continue;
      ++uses[static_cast<std::size_t>(slot)];
      account += linesOfSlot[static_cast<std::size_t>(slot)] + 1;
    }
    accounts[static_cast<std::size_t>(card)] = account;
    counted.set(static_cast<std::size_t>(card));
  };
  try {
    OpenFile(cardContentFile_, kCardContentFileName).VisitRecords([&](int number, std::span<const std::uint8_t> bytes) {
      if (number < kCardCount && !pendingCardContents_.contains(number))
        count(number, AsRecord<CardContentRecord>(bytes));
    });
  } catch (const RunTimeError&) {
    return false;
  }
  for (const auto& [number, record] : pendingCardContents_) {
    if (number >= 0 && number < kCardCount) count(number, record);
  }
  if (!counted.all()) return false;
  bool changed = false;
  for (int card = 0; card < kCardCount; ++card) {
    const std::uint8_t linesUsed = AsCount(accounts[static_cast<std::size_t>(card)]);
    changed |= std::exchange(tables.cards[card].linesUsed, linesUsed) != linesUsed;
  }
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    const std::uint8_t usageCount = AsCount(uses[static_cast<std::size_t>(slot)]);
    changed |= std::exchange(tables.items[slot].usageCount, usageCount) != usageCount;
  }
  return changed;
}

// The lines of every slot's item from one pass over the item text file and
// the records kept from failed writes; an item whose text record cannot be
// read prints its first line only.
std::vector<int> DataStore::PrintLinesOfSlots() const {
  std::vector<int> lines(kItemSlots + 1);
  for (int slot = 1; slot <= kItemSlots; ++slot)
    lines[static_cast<std::size_t>(slot)] = PrintLinesOf(tables.items[slot], 0);
  const auto take = [&](int slot, std::span<const std::uint8_t, kItemTextRecordSize> record) {
    if (slot >= 1 && slot <= kItemSlots)
      lines[static_cast<std::size_t>(slot)] = PrintLinesOf(tables.items[slot], FilledFurtherLines(record));
  };
  try {
    OpenFile(itemTextFile_, kItemTextFileName).VisitRecords([&](int number, std::span<const std::uint8_t> bytes) {
      take(number, bytes.first<kItemTextRecordSize>());
    });
  } catch (const RunTimeError&) {
  }
  for (const auto& [slot, record] : pendingItemTexts_) take(slot, record);
  return lines;
}

DataStore::RecordsInMemory::RecordsInMemory(DataStore& data) : data_(data) {
  for (RecordFile* file : {data_.itemTextFile_.get(), data_.cardContentFile_.get()}) {
    if (file != nullptr) file->ReadFromMemory();
  }
}

DataStore::RecordsInMemory::~RecordsInMemory() {
  for (RecordFile* file : {data_.itemTextFile_.get(), data_.cardContentFile_.get()}) {
    if (file != nullptr) file->ReadFromDisk();
  }
}

void DataStore::SeekItemText(int recordNumber) {
  OpenFile(itemTextFile_, kItemTextFileName).Seek(recordNumber);
  itemTextPosition_ = recordNumber;
}

void DataStore::ReadItemText() {
  ReadInto(tables.itemTextBuffer, OpenFile(itemTextFile_, kItemTextFileName), pendingItemTexts_, itemTextPosition_++,
           DecodeItemText);
}

void DataStore::WriteItemText() {
  OpenFile(itemTextFile_, kItemTextFileName);
  const int slot = itemTextPosition_++;
  JournalItemText(slot);
  pendingItemTexts_[slot] = EncodeItemText(tables.itemTextBuffer);
  WritePendingRecords();
}

void DataStore::HeaderWritten() {
  DropItemJournal();
  NoteCommittedItems();
}

void DataStore::NoteCommittedItems() {
  for (int slot = 1; slot <= kItemSlots; ++slot) committedItems_[slot] = tables.items[slot].number != 0;
}

void DataStore::JournalItemText(int slot) {
  if (!committedItems_[slot]) return;
  if (!itemJournal_.contains(slot)) {
    std::optional<ItemTextRecord> old;
    RecordFile& file = *itemTextFile_;
    if (slot < file.RecordCount()) {
      old.emplace();
      file.Seek(slot);
      file.Read(*old);
    }
    itemJournal_[slot].oldRecord = old;
  }
  itemJournal_[slot].expected = tables.items[slot];
  itemJournalOnDisk_ = false;
}

void DataStore::WriteItemJournalIfDue() {
  if (itemJournal_.empty() || itemJournalOnDisk_) return;
  const std::string journal = FormatItemJournal(itemJournal_);
  const std::array<base::FileContent, 1> file = {{{names_.Of(kItemJournalFileName), journal}}};
  try {
    base::ReplaceFiles(directory_, file);
  } catch (const base::ReplaceError& failure) {
    throw WriteFailure(failure);
  }
  itemJournalOnDisk_ = true;
}

// Not synced: should the removal be lost, the next load finds the header
// file holding every change of the journal, which leaves the records as
// they are; a later journal replaces the file durably.
void DataStore::DropItemJournal() {
  if (!itemJournalOnDisk_) return;
  if (::unlink(PathOf(kItemJournalFileName).c_str()) != 0 && errno != ENOENT) {
    throw RunTimeError(RunTimeError::kDiskWrite, names_.Of(kItemJournalFileName), "", std::strerror(errno), errno);
  }
  itemJournal_.clear();
  itemJournalOnDisk_ = false;
  committedItems_.reset();
}

void DataStore::RecoverItemJournal() {
  if (names_.ListedAs(kItemJournalFileName) == DataFileNames::Listed::kAbsent) return;
  const auto bytes = ReadDataFile(kItemJournalFileName);
  if (!bytes) return;
  const ItemJournal journal = ParseItemJournal(bytes->View(), names_.Of(kItemJournalFileName));
  RecordFile& file = *itemTextFile_;
  for (const auto& [slot, entry] : journal) {
    if (entry.HeldBy(tables.items[slot]) || !entry.oldRecord) continue;
    file.Seek(slot);
    file.Write(*entry.oldRecord);
  }
  itemJournalOnDisk_ = true;
  DropItemJournal();
}

void DataStore::SeekCardContent(int recordNumber) {
  OpenFile(cardContentFile_, kCardContentFileName).Seek(recordNumber);
  cardContentPosition_ = recordNumber;
}

void DataStore::ReadCardContent() {
  ReadInto(tables.cardContentBuffer, OpenFile(cardContentFile_, kCardContentFileName), pendingCardContents_,
           cardContentPosition_++, DecodeCardContent);
}

void DataStore::WriteCardContent() {
  OpenFile(cardContentFile_, kCardContentFileName);
  pendingCardContents_[cardContentPosition_++] = EncodeCardContent(tables.cardContentBuffer);
  WritePendingRecords();
}

void DataStore::AppendToChangeLog(std::string_view record) {
  pendingChangeLog_ += record;
  WritePendingChangeLog();
}

void DataStore::WritePending() {
  WritePendingRecords();
  WritePendingChangeLog();
}

void DataStore::WritePendingRecords() {
  if (!pendingItemTexts_.empty()) {
    WriteItemJournalIfDue();
    WriteKeptRecords(OpenFile(itemTextFile_, kItemTextFileName), pendingItemTexts_);
  }
  if (!pendingCardContents_.empty()) {
    WriteKeptRecords(OpenFile(cardContentFile_, kCardContentFileName), pendingCardContents_);
  }
}

void DataStore::WritePendingChangeLog() {
  if (pendingChangeLog_.empty()) return;
  AppendToLogFile(ChangeLogPath(), pendingChangeLog_);
  pendingChangeLog_.clear();
}

std::string DataStore::PathOf(std::string_view name) const {
  std::string path = directory_.native();
  path += '/';
  path += names_.Of(name);
  return path;
}

bool DataStore::Present(std::string_view name) const {
  struct stat status;
  return ::lstat(PathOf(name).c_str(), &status) == 0 || errno != ENOENT;
}

std::optional<FileBytes> DataStore::ReadDataFile(std::string_view name) const {
  return ReadFileIfPresent(PathOf(name), names_.Of(name));
}

}  // namespace store
