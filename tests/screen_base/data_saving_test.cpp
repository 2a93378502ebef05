// A save that fails on a full disk: the dialog that names the file and the
// cause, another try once there is room, and what giving up means after an
// operation, before a backup and at the end of the program.
#include "screen_base/data_saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "base/file_operations.h"
#include "screen_base/save_failure_dialog.h"
#include "store/data_store.h"
#include "store/record_codec.h"
#include "store/run_time_error.h"
#include "support/case_names.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF4;
using console::kF8;
using console::kF9;
using testing_support::ScriptedMachine;
using testing_support::TempDirectory;

constexpr std::uint8_t kLightRed = 12;
constexpr std::uint8_t kBlinkingLightRed = 140;

// A disk that takes no byte while it is full but the room it was left
// with: a write larger than that takes what fits, and what the disk
// refuses is not written, as on a real full disk.
class FullDisk : public base::FileOperations {
 public:
  bool full = false;
  std::size_t room = 0;

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (!full) return FileOperations::Write(fd, data, size);
    return Take(size, [&](std::size_t fitting) { return FileOperations::Write(fd, data, fitting); });
  }
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override {
    if (!full) return FileOperations::PWrite(fd, data, size, offset);
    return Take(size, [&](std::size_t fitting) { return FileOperations::PWrite(fd, data, fitting, offset); });
  }

 private:
  template <typename WritePart>
  ssize_t Take(std::size_t size, WritePart write) {
    if (room == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t written = write(std::min(size, room));
    if (written > 0) room -= static_cast<std::size_t>(written);
    return written;
  }
};

// A disk on which the sync of one file fails with EIO while failing is set.
class UnsyncableFile : public base::FileOperations {
 public:
  explicit UnsyncableFile(std::filesystem::path file) : file_(std::move(file)) {}
  bool failing = false;

  int FSync(int fd) override {
    if (!failing || !IsTheFile(fd)) return FileOperations::FSync(fd);
    errno = EIO;
    return -1;
  }

 private:
  bool IsTheFile(int fd) const {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(file_.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
  }

  std::filesystem::path file_;
};

// The dialog's rows 9..14 at columns 3..78 as they must read: the file that
// could not be written first and the occasion's way out.
std::vector<std::string> DialogRows(const std::string& file, const std::string& giveUpChoice) {
  return {
      "╔══════════════════════════════════════════════════════════════════════════╗",
      "║ ! SPEICHER-FEHLER !  " + file + " konnte nicht geschrieben werden.       ║",
      "║ Ursache: Datenträger voll                                                ║",
      "║ Bitte Platz schaffen oder den Fehler beheben; die Daten bleiben erhalten.║",
      "║ [Enter] nochmals speichern" + giveUpChoice + " ║",
      "╙──────────────────────────────────────────────────────────────────────────╜",
  };
}
const std::string kEndChoice = "                  [ESC] ohne Speichern beenden";
const std::string kLaterChoice = "                        [ESC] später speichern";
const std::string kBackupChoice = "                [ESC] Datensicherung abbrechen";

std::vector<std::string> DialogOnScreen(const ScriptedMachine& pc) {
  std::vector<std::string> rows;
  for (int row = 9; row <= 14; ++row) rows.push_back(pc.Text(3, row, 76));
  return rows;
}

class DataSavingTest : public testing::Test {
 protected:
  // The program on the data directory, with the disk in place; the data
  // directory holds the files of an earlier run with default settings.
  DataSavingTest() {
    ScriptedMachine first;
    first.Keys({kF10, 'j'});
    EXPECT_EQ(app::RunProgram(first.machine, 0, dir.Path()).exitCode, 0);
    earlierSettings = dir.Read("tafelino.set");
  }

  store::Tables LoadedTables() const {
    store::DataStore data(dir.Path());
    store::SetDefaults(data.tables, {22, 12, 2026});
    EXPECT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
    return data.tables;
  }

  void FillDisk(std::size_t room = 0) {
    disk.full = true;
    disk.room = room;
  }
  void FreeSpace() { disk.full = false; }
  // Item 50 typed into the new item screen of the master data, up to the
  // key that stores it.
  void TypeANewItem() {
    pc.Keys({kF2, kF2, kF2}).Type("50").Keys({kEnter}).Type("Neu").Keys({kEnter}).Type("mit Salat");
    pc.Keys({kEnter, kEnter}).Type("12").Keys({kEnter}).Type("3").Keys({kEnter});
  }
  void LookAtTheDialog() {
    dialogRows.push_back(DialogOnScreen(pc));
    fileRowStyle.push_back({pc.Attr(15, 10), pc.Attr(16, 10), pc.Attr(21, 10), pc.Attr(22, 10)});
  }

  TempDirectory dir;
  std::string earlierSettings;
  FullDisk disk;
  base::ScopedFileOperations scope{disk};
  ScriptedMachine pc;
  std::vector<std::vector<std::string>> dialogRows;
  std::vector<std::vector<std::uint8_t>> fileRowStyle;
};

// The settings screen left on a full disk: the program goes on with the
// change in memory; at the end, once there is room, it is saved.
TEST_F(DataSavingTest, AFailedSaveAfterAnOperationKeepsTheChangeForALaterSave) {
  pc.Then([&] { FillDisk(); }).Keys({kF9, 'v', kEscape});
  pc.Then([&] { LookAtTheDialog(); }).Keys({kEscape});
  pc.Keys({kF10, 'j'});
  pc.Then([&] { LookAtTheDialog(); }).Then([&] { FreeSpace(); }).Keys({kEnter});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  ASSERT_EQ(dialogRows.size(), 2u);
  EXPECT_EQ(dialogRows[0], DialogRows("tafelino.set", kLaterChoice)) << "only the settings changed";
  EXPECT_EQ(dialogRows[1], DialogRows("tafelino.dru", kEndChoice)) << "the end writes every file";
  EXPECT_EQ(fileRowStyle[0], (std::vector<std::uint8_t>{kLightRed, kBlinkingLightRed, kBlinkingLightRed, kLightRed}));
  EXPECT_EQ(pc.BeepCount(), 2);
  EXPECT_EQ(LoadedTables().settings[store::Setting::showEntryDates], 1);
}

TEST_F(DataSavingTest, AtTheEndEscapeAsksBeforeTheChangesAreGivenUp) {
  pc.Then([&] { FillDisk(); }).Keys({kF9, 'v', kEscape, kEscape});
  pc.Keys({kF10, 'j'});
  pc.Keys({kEscape, 'x', 'n'}).Then([&] { LookAtTheDialog(); });  // N: back to the choice
  pc.Keys({kEscape}).Then([&] { LookAtTheDialog(); }).Keys({'j'});

  try {
    app::RunProgram(pc.machine, 0, dir.Path());
    FAIL() << "ended as if saved";
  } catch (const store::RunTimeError& failure) {
    EXPECT_EQ(failure.ErrorCode(), store::RunTimeError::kDiskWrite);
    EXPECT_EQ(failure.File(), "tafelino.dru");
  }
  EXPECT_EQ(pc.KeysLeft(), 0u);
  ASSERT_EQ(dialogRows.size(), 2u);
  EXPECT_EQ(dialogRows[0], DialogRows("tafelino.dru", kEndChoice));
  EXPECT_EQ(dialogRows[1][4], "║ Ungesicherte Änderungen gehen verloren. Wirklich beenden (J/N) ?         ║");
  EXPECT_EQ(dir.Read("tafelino.set"), earlierSettings);
}

// The backup needs the data on disk first; given up, no copy is made and
// the program goes on with everything in memory.
TEST_F(DataSavingTest, ABackupWhoseSaveIsGivenUpCopiesNothingAndKeepsTheData) {
  pc.Keys({kF9, 'v', kEscape}).Then([&] { FillDisk(); });
  pc.Keys({kF8, 'a', kEnter}).Then([&] { LookAtTheDialog(); }).Keys({kEscape});
  pc.Then([&] { FreeSpace(); }).Keys({kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  ASSERT_EQ(dialogRows.size(), 1u);
  EXPECT_EQ(dialogRows[0], DialogRows("tafelino.dru", kBackupChoice));
  EXPECT_TRUE(pc.CommandsRun().empty());
  EXPECT_EQ(LoadedTables().settings[store::Setting::showEntryDates], 1);
  EXPECT_EQ(LoadedTables().lastBackupDate, 0);
}

TEST_F(DataSavingTest, AnotherTryAfterTheBackupsFailedSaveMakesTheBackup) {
  pc.Then([&] { FillDisk(); }).Keys({kF8, 'a', kEnter});
  pc.Then([&] { FreeSpace(); }).Keys({kEnter});
  pc.Keys({' ', kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  EXPECT_EQ(pc.CommandsRun().size(), 2u);
  EXPECT_NE(LoadedTables().lastBackupDate, 0);
}

// A new item on a full disk: its text record is not written, the dialog
// names the record file, and giving up goes on with the item in memory; the
// end writes the record first, then the header that counts it.
TEST_F(DataSavingTest, AFailedRecordWriteIsOfferedAgainAndKeptForTheNextSave) {
  TypeANewItem();
  pc.Then([&] { FillDisk(); }).Keys({kF2});
  pc.Then([&] { LookAtTheDialog(); }).Keys({kEscape});  // the record
  pc.Then([&] { LookAtTheDialog(); }).Keys({kEscape});  // the save after the operation
  pc.Then([&] { FreeSpace(); }).Keys({kEscape, kEscape, kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  ASSERT_EQ(dialogRows.size(), 2u);
  EXPECT_EQ(dialogRows[0], DialogRows("speisen2.dat", kLaterChoice));
  EXPECT_EQ(dialogRows[1], DialogRows("speisen2.dat", kLaterChoice)) << "the kept record comes first";
  store::DataStore data(dir.Path());
  store::SetDefaults(data.tables, {22, 12, 2026});
  ASSERT_EQ(data.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_EQ(data.tables.items[1].number, 50);
  data.SeekItemText(1);
  data.ReadItemText();
  EXPECT_EQ(data.tables.itemTextBuffer.text2.View(), "mit Salat");
}

// A new item on a disk that fills up in the middle of its text record, the
// first of the file: the record file keeps whole records, so that after the
// end without saving the next start loads the data of the last save.
TEST_F(DataSavingTest, ARecordThatFillsTheDiskLeavesOnlyWholeRecordsInTheFile) {
  TypeANewItem();
  pc.Then([&] { FillDisk(store::kItemTextRecordSize / 2); }).Keys({kF2});
  pc.Keys({kEscape, kEscape});  // the record, the save after the operation
  pc.Keys({kEscape, kEscape, kF10, 'j', kEscape, 'j'});

  EXPECT_THROW(app::RunProgram(pc.machine, 0, dir.Path()), store::RunTimeError);

  EXPECT_EQ(dir.Read("speisen2.dat").size() % store::kItemTextRecordSize, 0u);
  EXPECT_EQ(LoadedTables().itemCount, 0);
}

// A backup whose save fails at the sync that closes a record file, given
// up: both record files stay open, also when the card content file was
// closed before the item text file's sync failed, so that the daily card can
// still be worked on and the end saves the data. Both were written before
// (a new item, the daily card left), or their close would not sync them.
class ClosingSyncTest : public DataSavingTest, public testing::WithParamInterface<const char*> {};

TEST_P(ClosingSyncTest, AFailedSyncLeavesBothRecordFilesOpen) {
  UnsyncableFile recordFile(dir / GetParam());
  const base::ScopedFileOperations failingSync(recordFile);
  TypeANewItem();
  pc.Keys({kF2, kEscape, kEscape, kF4, kEscape});
  pc.Then([&] { recordFile.failing = true; }).Keys({kF8, 'a', kEnter});
  pc.Then([&] { LookAtTheDialog(); }).Then([&] { recordFile.failing = false; }).Keys({kEscape});
  pc.Keys({kF4, kEscape, kF10, 'j'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path()).exitCode, 0);

  ASSERT_EQ(dialogRows.size(), 1u);
  EXPECT_EQ(dialogRows[0][1], DialogRows(GetParam(), kBackupChoice)[1]);
  EXPECT_TRUE(pc.CommandsRun().empty());
}

// SaveData closes the card content file first.
INSTANTIATE_TEST_SUITE_P(RecordFiles, ClosingSyncTest, testing::Values("speisen3.dat", "speisen2.dat"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

struct CauseCase {
  const char* name;
  int error;
  const char* cause;
};

class SaveFailureCauseTest : public testing::TestWithParam<CauseCase> {};

TEST_P(SaveFailureCauseTest, NamesWhatTheUserCanPutRight) {
  const store::RunTimeError failure(store::RunTimeError::kDiskWrite, "speisen1.dat", "", "system text",
                                    GetParam().error);
  EXPECT_EQ(base::Cp437ToUtf8(screen_base::SaveFailureCause(failure)), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(Errors, SaveFailureCauseTest,
                         testing::Values(CauseCase{"ENOSPC", ENOSPC, "Datenträger voll"},
                                         CauseCase{"EDQUOT", EDQUOT, "Speicherkontingent erschöpft"},
                                         CauseCase{"EFBIG", EFBIG, "Datei zu groß für den Datenträger"},
                                         CauseCase{"EIO", EIO, "Ein-/Ausgabefehler des Datenträgers"},
                                         CauseCase{"EROFS", EROFS, "Datenträger ist schreibgeschützt"},
                                         CauseCase{"EACCES", EACCES, "keine Schreibberechtigung"},
                                         CauseCase{"ENXIO", ENXIO, "system text"}, CauseCase{"none", 0, "system text"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
