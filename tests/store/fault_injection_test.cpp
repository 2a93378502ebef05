// Failed writes lose nothing: each write, sync, close and rename of SaveData
// and of a record write is made to fail in turn, with each errno a full or
// failing disk gives. Afterwards every data file holds its old or its new
// bytes, the failure has been thrown, no temporary file is left, the record
// files are open, and the same step done again without a failure gives the
// new bytes.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "base/cp437.h"
#include "base/file_operations.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/run_time_error.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_view_literals;
using base::operator""_cp;
using store::DataStore;
using store::LoadOutcome;
using store::RunTimeError;
using testing_support::TempDirectory;

constexpr pc::DosDate kToday{22, 12, 2026};
constexpr std::array kErrors = {EIO, ENOSPC, EFBIG};
// Far more calls than any step makes: a step still injecting a failure at
// this call is one that never ends.
constexpr int kMaxCalls = 100;

// The POSIX operations, with the one call of a given number failing with a
// given errno. A failing close still releases the descriptor, as close does.
class FailingOperations : public base::FileOperations {
 public:
  FailingOperations(int failingCall, int error) : failingCall_(failingCall), error_(error) {}

  bool Injected() const { return injected_; }

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return Fails() ? -1 : FileOperations::Write(fd, data, size);
  }
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override {
    return Fails() ? -1 : FileOperations::PWrite(fd, data, size, offset);
  }
  int FSync(int fd) override { return Fails() ? -1 : FileOperations::FSync(fd); }
  int FDataSync(int fd) override { return Fails() ? -1 : FileOperations::FDataSync(fd); }
  int Close(int fd) override {
    if (!Fails()) return FileOperations::Close(fd);
    FileOperations::Close(fd);
    errno = error_;
    return -1;
  }
  int Rename(const char* from, const char* to) override { return Fails() ? -1 : FileOperations::Rename(from, to); }

 private:
  bool Fails() {
    if (++calls_ != failingCall_) return false;
    injected_ = true;
    errno = error_;
    return true;
  }

  int failingCall_;
  int error_;
  int calls_ = 0;
  bool injected_ = false;
};

// Every file of a directory and its bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot Files(const TempDirectory& dir) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

std::unique_ptr<DataStore> NewStore(const TempDirectory& dir) {
  auto data = std::make_unique<DataStore>(dir.Path());
  store::SetDefaults(data->tables, kToday);
  return data;
}

// A saved data set with something in every file, loaded again, and with
// changes in memory to every table that SaveData writes.
std::unique_ptr<DataStore> LoadedWithChanges(const TempDirectory& dir) {
  {
    const auto first = NewStore(dir);
    EXPECT_EQ(first->LoadData(), LoadOutcome::kFirstRun);
    first->tables.itemCount = 1;
    first->tables.items[3] = {12, 2, "Schnitzel Wiener Art"_cp, 12.5, 1};
    first->tables.itemTextBuffer = {"mit Pommes"sv, "und Salat"sv};
    first->SeekItemText(3);
    first->WriteItemText();
    first->tables.cardContentBuffer.entryCount = 1;
    first->tables.cardContentBuffer.itemSlot[1] = 3;
    first->SeekCardContent(7);
    first->WriteCardContent();
    first->SaveData();
  }
  auto data = NewStore(dir);
  EXPECT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.itemCount = 2;
  data->tables.items[5] = {101, 1, "Tomatensuppe"sv, 4.5, 0};
  data->tables.cards[7] = {"Mittagskarte"sv, 40, 2, 1, 5, true};
  data->tables.groups[1] = "Suppen";
  data->tables.settings.values[20] = 9;
  data->tables.printer.printerName = "Epson LQ-550";
  data->tables.currency = "EUR";
  return data;
}

using Step = std::function<void(DataStore&)>;

// The files after the step has run without a failure.
Snapshot FilesAfter(const Step& step) {
  const TempDirectory dir;
  const auto data = LoadedWithChanges(dir);
  step(*data);
  return Files(dir);
}

bool Holds(const Snapshot& files, const std::string& name, const std::string& bytes) {
  const auto file = files.find(name);
  return file != files.end() && file->second == bytes;
}

// A file that is in neither snapshot is a temporary left behind; but for
// the item journal, which stands between a record and the header that takes
// its change (what a load makes of it is the journal's own test).
void ExpectEachFileOldOrNew(const Snapshot& now, const Snapshot& before, const Snapshot& after) {
  for (const auto& [name, bytes] : now) {
    if (name == store::kItemJournalFileName) continue;
    EXPECT_TRUE(Holds(before, name, bytes) || Holds(after, name, bytes)) << name << " is neither old nor new";
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(now.contains(name)) << "lost: " << name;
}

// After a failure the program goes on with the data in memory: both record
// files must still be open for its next read. The reads go through the
// record buffers, which the step done again goes on from: they are put back.
void ExpectRecordFilesOpen(DataStore& data) {
  const store::ItemText itemText = data.tables.itemTextBuffer;
  const store::CardContent cardContent = data.tables.cardContentBuffer;
  EXPECT_NO_THROW({
    data.SeekCardContent(7);
    data.ReadCardContent();
    data.SeekItemText(3);
    data.ReadItemText();
  });
  data.tables.itemTextBuffer = itemText;
  data.tables.cardContentBuffer = cardContent;
}

// Runs the step on a fresh data set with call 1, 2, ... failing, with every
// errno, until a run makes fewer calls than the failing one; returns how
// many calls the step makes.
int ExpectEveryFailedCallLosesNothing(const Step& step) {
  const Snapshot after = FilesAfter(step);
  int calls = 0;
  for (const int error : kErrors) {
    int made = -1;
    for (int call = 1; call <= kMaxCalls && made < 0; ++call) {
      SCOPED_TRACE("errno " + std::to_string(error) + ", call " + std::to_string(call));
      const TempDirectory dir;
      const auto data = LoadedWithChanges(dir);
      const Snapshot before = Files(dir);
      FailingOperations operations(call, error);
      bool thrown = false;
      try {
        const base::ScopedFileOperations scope(operations);
        step(*data);
      } catch (const RunTimeError& failure) {
        thrown = true;
        EXPECT_EQ(failure.ErrorCode(), RunTimeError::kDiskWrite);
        EXPECT_EQ(failure.Cause(), std::generic_category().message(error));
      }
      if (!operations.Injected()) {
        EXPECT_FALSE(thrown);
        EXPECT_EQ(Files(dir), after);
        made = call - 1;
        continue;
      }
      EXPECT_TRUE(thrown) << "a failure taken for success";
      ExpectEachFileOldOrNew(Files(dir), before, after);
      ExpectRecordFilesOpen(*data);
      step(*data);
      EXPECT_EQ(Files(dir), after) << "the step again, without a failure";
    }
    EXPECT_GT(made, 0) << "errno " << error << ": the step never ran without a failure";
    calls = made;
  }
  return calls;
}

TEST(FaultInjectionTest, EveryFailedCallOfSaveDataLeavesOldOrNewFiles) {
  // Four text files (the currency's among them) written, synced, closed and
  // renamed, the directory synced, and two record files closed: no record
  // was written since they were opened, so they need no sync.
  EXPECT_EQ(ExpectEveryFailedCallLosesNothing([](DataStore& data) { data.SaveData(); }), 4 * 4 + 1 + 2);
}

TEST(FaultInjectionTest, EveryFailedCallOfSaveDataAfterARecordWriteLeavesOldOrNewFiles) {
  // The item journal (the record is of an item the header file names) and
  // the record's pwrite and fdatasync, the four text files and the
  // directory as above, then the item text file synced and closed, since it
  // was written, and the card content file closed.
  // Done again after a failure, the step writes the record only while a
  // record file is still open: a failed close has closed it.
  const Step writeThenSave = [](DataStore& data) {
    if (data.IsOpen()) {
      data.tables.itemTextBuffer = {"mit Reis"sv, ""sv};
      data.SeekItemText(3);
      data.WriteItemText();
    }
    data.SaveData();
  };
  EXPECT_EQ(ExpectEveryFailedCallLosesNothing(writeThenSave), 5 + 2 + 4 * 4 + 1 + 2 + 1);
}

TEST(FaultInjectionTest, EveryFailedCallOfSaveTablesLeavesOldOrNewFiles) {
  // Four text files written, synced, closed and renamed, and the directory
  // synced; the record files stay open.
  EXPECT_EQ(ExpectEveryFailedCallLosesNothing([](DataStore& data) { data.SaveTables(); }), 4 * 4 + 1);
}

struct RecordWrite {
  const char* what;
  Step step;
  // The record's pwrite and fdatasync, and for a record of an item the
  // header file names, first the item journal written, synced, closed and
  // renamed, and the directory synced.
  int calls;
};

const RecordWrite kRecordWrites[] = {
    {"an item text over an old one",
     [](DataStore& data) {
       data.tables.itemTextBuffer = {"mit Reis"sv, ""sv};
       data.SeekItemText(3);
       data.WriteItemText();
     },
     5 + 2},
    {"an item text that makes the file grow",
     [](DataStore& data) {
       data.tables.itemTextBuffer = {"neu"sv, "ganz hinten"sv};
       data.SeekItemText(10);
       data.WriteItemText();
     },
     2},
    {"a card content",
     [](DataStore& data) {
       data.tables.cardContentBuffer.entryCount = 2;
       data.tables.cardContentBuffer.itemSlot[2] = 5;
       data.tables.cardContentBuffer.entryDate[2] = 738000;
       data.SeekCardContent(7);
       data.WriteCardContent();
     },
     2},
};

TEST(FaultInjectionTest, EveryFailedCallOfARecordWriteLeavesTheOldOrNewRecord) {
  for (const RecordWrite& write : kRecordWrites) {
    SCOPED_TRACE(write.what);
    EXPECT_EQ(ExpectEveryFailedCallLosesNothing(write.step), write.calls);
  }
}

}  // namespace
