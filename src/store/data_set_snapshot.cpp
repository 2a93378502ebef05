#include "store/data_set_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/link_trust.h"
#include "base/unique_fd.h"
#include "store/currency_file.h"
#include "store/data_file_names.h"
#include "store/header_file.h"
#include "store/house_file.h"
#include "store/item_marks.h"
#include "store/marks_file.h"
#include "store/printer_file.h"
#include "store/record_codec.h"
#include "store/run_time_error.h"
#include "store/settings_file.h"

namespace store {

namespace {

// The files a snapshot reads, the header file first.
constexpr std::array<std::string_view, 8> kReadFileNames = {kHeaderFileName,   kPrinterFileName,    kSettingsFileName,
                                                            kCurrencyFileName, kMarksFileName,      kHouseFileName,
                                                            kItemTextFileName, kCardContentFileName};
constexpr std::size_t kHeader = 0;
constexpr std::size_t kPrinter = 1;
constexpr std::size_t kSettings = 2;
constexpr std::size_t kCurrency = 3;
constexpr std::size_t kMarks = 4;
constexpr std::size_t kHouse = 5;
constexpr std::size_t kItemTexts = 6;
constexpr std::size_t kCardContents = 7;
static_assert(kReadFileNames[kHeader] == kHeaderFileName && kReadFileNames[kCardContents] == kCardContentFileName);

// Only the records a slot or card can name are read, as LoadData reads
// them: a damaged file of any size costs no memory.
constexpr std::size_t kItemTextBytes = kItemTextRecordSize * (kItemSlots + 1);
constexpr std::size_t kCardContentBytes = kCardContentRecordSize * kCardCount;

// What tells one version of a file from another: a replacement is another
// inode, a record written in place another size or modification time.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  explicit FileIdentity(const struct stat& status)
      : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim) {}
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
  }
};

// One data file as a try read it: nothing when it was not there. The file
// stays open, so that its inode cannot pass to a file made meanwhile.
struct ReadFile {
  std::string path;
  std::string name;
  base::UniqueFd fd;
  std::optional<FileIdentity> identity;
  std::string bytes;
};

// The bytes of the file, up to limit. Pre: fd is open for reading.
std::string ReadUpTo(int fd, std::size_t limit, const std::string& name) {
  std::string bytes(limit, '\0');
  std::size_t used = 0;
  while (used < limit) {
    const ssize_t got = ::pread(fd, bytes.data() + used, limit - used, static_cast<off_t>(used));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError(RunTimeError::kDiskRead, name);
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  return bytes;
}

// Opened without blocking (a FIFO in a data file's place would block an
// open for reading) and refused unless it is a regular file, as the start
// refuses it.
ReadFile ReadDataFile(std::string path, std::string name, std::size_t limit) {
  ReadFile file{std::move(path), std::move(name), {}, std::nullopt, {}};
  file.fd = base::UniqueFd(::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.fd.Valid()) {
    if (errno == ENOENT) return file;
    ThrowSystemError(RunTimeError::kDiskRead, file.name);
  }
  struct stat status {};
  if (::fstat(file.fd.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, file.name);
  if (!S_ISREG(status.st_mode)) throw RunTimeError(RunTimeError::kDiskRead, file.name, "", "not a regular file");
  file.identity.emplace(status);
  file.bytes = ReadUpTo(file.fd.Get(), std::min(static_cast<std::size_t>(status.st_size), limit), file.name);
  return file;
}

// Whether the file under its name is still the one read, unchanged.
bool StillTheSame(const ReadFile& file) {
  struct stat now {};
  if (::stat(file.path.c_str(), &now) != 0) return errno == ENOENT && !file.identity;
  if (!file.identity) return false;
  struct stat opened {};
  return ::fstat(file.fd.Get(), &opened) == 0 && FileIdentity(opened) == *file.identity &&
         FileIdentity(now) == *file.identity;
}

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// What LoadData refuses before it reads a file.
void RefuseNames(const DataFileNames& names, const std::filesystem::path& directory) {
  if (const auto& clash = names.Clash()) {
    throw RunTimeError(RunTimeError::kDiskRead, clash->first, "", "the data file is there also as " + clash->second);
  }
  for (const std::string_view name : kDataFileNames) {
    if (names.ListedAs(name) != DataFileNames::Listed::kUntold) continue;
    const std::filesystem::path path = directory / names.Of(name);
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && !base::MayFollowLink(path)) {
      throw RunTimeError(RunTimeError::kDiskRead, names.Of(name), "", "a link of another account, not followed");
    }
  }
}

using ReadFiles = std::array<ReadFile, kReadFileNames.size()>;

// The record files' records as the program reads them.
void DecodeRecords(const ReadFile& itemTexts, const ReadFile& cardContents, DataSetSnapshot& snapshot) {
  for (const ReadFile* file : {&itemTexts, &cardContents}) {
    if (!file->identity) throw RunTimeError(RunTimeError::kFileNotFound, file->name, "", "file not found");
    const std::size_t recordSize = file == &itemTexts ? kItemTextRecordSize : kCardContentRecordSize;
    const auto size = static_cast<std::size_t>(file->identity->size);
    if (size % recordSize != 0) {
      throw RunTimeError(RunTimeError::kDiskRead, file->name, "",
                         "size of " + std::to_string(size) + " bytes is not a whole number of " +
                             std::to_string(recordSize) + "-byte records");
    }
  }
  const auto record = [](const std::string& bytes, std::size_t size, int number) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data()) + size * static_cast<std::size_t>(number);
  };
  const int itemRecords = static_cast<int>(itemTexts.bytes.size() / kItemTextRecordSize);
  for (int slot = 1; slot < itemRecords && slot <= kItemSlots; ++slot) {
    ItemTextRecord bytes;
    std::copy_n(record(itemTexts.bytes, kItemTextRecordSize, slot), bytes.size(), bytes.begin());
    snapshot.itemTexts[slot] = DecodeItemText(bytes);
  }
  const int cardRecords = static_cast<int>(cardContents.bytes.size() / kCardContentRecordSize);
  for (int card = 0; card < cardRecords && card < kCardCount; ++card) {
    CardContentRecord bytes;
    std::copy_n(record(cardContents.bytes, kCardContentRecordSize, card), bytes.size(), bytes.begin());
    snapshot.cardContents[card] = DecodeCardContent(bytes);
  }
}

// The tables from the files' bytes, in the order LoadData parses them.
void ParseTables(const ReadFiles& files, Tables& tables) {
  SetDefaults(tables, {});
  if (files[kPrinter].identity) ParsePrinterFile(files[kPrinter].bytes, tables.printer);
  if (!ParseHeaderFile(files[kHeader].bytes, tables)) {
    throw RunTimeError(RunTimeError::kDiskRead, files[kHeader].name, "line 1",
                       "not a data set of version " + std::string(kProgramVersion.substr(0, 3)));
  }
  tables.groups[kTextLineGroup] = kTextLineGroupName;
  if (files[kSettings].identity) ParseSettingsFile(files[kSettings].bytes, tables.settings);
  if (files[kCurrency].identity) tables.currency = ParseCurrencyFile(files[kCurrency].bytes);
  SetDefaultMarks(tables.marks);
  if (files[kMarks].identity) ParseMarksFile(files[kMarks].bytes, tables);
  if (files[kHouse].identity) tables.house = ParseHouseFile(files[kHouse].bytes);
}

// Every file of the snapshot, the header file first, which must be there.
ReadFiles ReadAll(const std::filesystem::path& directory, const DataFileNames& names, const SnapshotTries& tries) {
  ReadFiles files;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::size_t limit = i == kItemTexts ? kItemTextBytes : i == kCardContents ? kCardContentBytes : SIZE_MAX;
    const std::string& name = names.Of(kReadFileNames[i]);
    files[i] = ReadDataFile((directory / name).string(), name, limit);
    if (i == kHeader && !files[i].identity) {
      throw RunTimeError(RunTimeError::kFileNotFound, name, "", "file not found: no data set in the directory");
    }
    if (tries.afterRead) tries.afterRead(kReadFileNames[i]);
  }
  return files;
}

// Why the files read are no consistent data set; nothing when they are.
std::optional<std::string> Inconsistency(const ReadFiles& files, const std::string& journal,
                                         const std::string& journalName) {
  for (const ReadFile& file : files) {
    if (!StillTheSame(file)) return file.name + ": changed while it was read";
  }
  if (Exists(journal)) return journalName + ": an item's change is under way";
  return std::nullopt;
}

// One try: the snapshot, or nothing and why not when the data set changed.
std::unique_ptr<DataSetSnapshot> TryRead(const std::filesystem::path& directory, const SnapshotTries& tries,
                                         std::string& changing) {
  const DataFileNames names(directory);
  RefuseNames(names, directory);
  const std::string& journalName = names.Of(kItemJournalFileName);
  const std::string journal = (directory / journalName).string();
  if (Exists(journal)) {
    changing = journalName + ": an item's change is under way";
    return nullptr;
  }
  const ReadFiles files = ReadAll(directory, names, tries);
  if (auto why = Inconsistency(files, journal, journalName)) {
    changing = std::move(*why);
    return nullptr;
  }
  auto snapshot = std::make_unique<DataSetSnapshot>();
  ParseTables(files, snapshot->tables);
  DecodeRecords(files[kItemTexts], files[kCardContents], *snapshot);
  return snapshot;
}

}  // namespace

DataSetSnapshot ReadDataSetSnapshot(const std::filesystem::path& directory, const SnapshotTries& tries) {
  std::string changing;
  for (int attempt = 1;; ++attempt) {
    if (const std::unique_ptr<DataSetSnapshot> snapshot = TryRead(directory, tries, changing)) return *snapshot;
    if (attempt >= tries.tries) break;
    std::this_thread::sleep_for(tries.pause);
  }
  throw DataSetChanging(changing + " (" + std::to_string(tries.tries) + " tries)");
}

}  // namespace store
