// LoadData and SaveData on a data directory: the first run, the round trip,
// refusals and run-time errors, the atomic replacement of the text files, and
// the record files.
#include "store/data_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/file_operations.h"
#include "store/printer_file.h"
#include "store/run_time_error.h"
#include "store_test_files.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_view_literals;
using base::operator""_cp;
using store::DataStore;
using store::LoadOutcome;
using store::RunTimeError;
using store_test::CrLfLines;
using store_test::HeaderText;
using store_test::ItemBlock;
using testing_support::TempDirectory;

// A fixed day for SetDefaults, so the stores and DefaultPrinterFile do not take a date from the
// clock and the tests give the same tables whenever they run.
constexpr pc::DosDate kToday{22, 12, 2026};
// 100 card records of 181 bytes, 18,100 in all. Records are counted from 0, so card 99 is the last
// one that can be read and card 100 lies just past the end. Half of this size also decides which
// write KilledInTheMiddleOfAWrite breaks off.
constexpr std::size_t kCardFileSize = 100 * 181;

// Every entry of a directory: a file's bytes, or "<dir>" for a directory.
using Snapshot = std::map<std::string, std::string>;

// GoogleTest makes a new fixture object for each test, so each starts with its own directory. A
// test that runs several rounds in one directory has to clear it itself, because SavedDataSet
// expects to meet a first run.
class DataStoreTest : public testing::Test {
 protected:
  // Gives a store with defaults in its tables and nothing loaded. Tests that expect LoadData to
  // throw call it on this store themselves; the others go through Loaded, which also checks the
  // outcome.
  std::unique_ptr<DataStore> NewStore() const {
    auto data = std::make_unique<DataStore>(dir.Path());
    store::SetDefaults(data->tables, kToday);
    return data;
  }

  // The outcome is checked with EXPECT, as ASSERT cannot be used in a function that returns a
  // value. After an unexpected outcome the test is marked as failed but goes on with the store it
  // gets, which may have no record files open.
  std::unique_ptr<DataStore> Loaded(LoadOutcome expected = LoadOutcome::kLoaded) const {
    auto data = NewStore();
    EXPECT_EQ(data->LoadData(), expected);
    return data;
  }

  // Compared before and after an operation, this shows changed bytes as well as files added or
  // gone, such as a temporary left behind. It does not show a file replaced by one with the same
  // bytes; tests that care about that compare inodes.
  Snapshot Files() const {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      // Some tests put a directory where a data file belongs. It has no bytes to read, and the
      // marker still lets the comparison notice if a save put a file in its place.
      files[name] = entry.is_directory() ? "<dir>" : dir.Read(name);
    }
    return files;
  }

  // A data set with something in every table, saved to the directory.
  std::unique_ptr<DataStore> SavedDataSet() const {
    // Works only in a directory without a data set, as it expects a first run. That load opens the
    // record files, so it has to come before the two record writes, and SaveData has to come last
    // because it closes them: the store returned holds the tables but refuses record access until
    // it is loaded again.
    auto data = Loaded(LoadOutcome::kFirstRun);
    FillTables(data->tables);
    data->tables.itemTextBuffer = {"mit Pommes"sv, "und Salat"sv};
    // Item records are 132 bytes and start at slot 0, so slot 3 lies at offset 396 and the file
    // becomes 4 records or 528 bytes long. Slots 1 and 2 then have empty records, while slot 999
    // has none; the recounting tests depend on both.
    data->SeekItemText(3);
    data->WriteItemText();
    data->tables.cardContentBuffer.entryCount = 1;
    // Entries are counted from 1: with an entryCount of 1 the only entry is at index 1, and index
    // 0 is not used here.
    data->tables.cardContentBuffer.itemSlot[1] = 3;
    data->tables.cardContentBuffer.entryDate[1] = 738000;
    data->SeekCardContent(7);
    data->WriteCardContent();
    data->SaveData();
    return data;
  }

  // The lines used of cards 0 and 7 are chosen not to agree with the records SavedDataSet writes.
  // Bringing them into line would leave RecountingMendsTheCardCountsFromTheRecordsAndWritesNothing
  // with less to mend.
  static void FillTables(store::Tables& tables) {
    tables.lastBackupDate = 737999;
    // Has to equal the number of items filled in below, slots 1, 3 and 999. The load reads as many
    // item blocks as the header's count says, so a higher count would make it take the card lines
    // for an item.
    tables.itemCount = 3;
    tables.commandProcessorPath = "d:\\dos\\";
    tables.items[1] = {101, 1, "Tomatensuppe"sv, 4.5, 0};
    tables.items[3] = {12, 2, "Schnitzel Wiener Art"_cp, 12.5, 1};
    // The last slot, with an empty first line and a price of zero: an item counts as present
    // through its number, not through its text.
    tables.items[999] = {999, 35, ""sv, 0.0, 0};
    tables.cards[0].linesUsed = 3;
    tables.cards[7] = {"Mittagskarte"sv, 40, 2, 1, 5, true};
    tables.groups[1] = "Suppen";
    tables.groups[2] = "Fleischgerichte";
    // The last group, and a name with a letter outside ASCII, so the round trip covers the end of
    // the header file and a CP437 byte.
    tables.groups[68] = "Getränke"_cp;
    tables.settings[store::Setting::changeLogEnabled] = 1;
    // The settings are counted from 1, so this is the twentieth and last line of tafelino.set.
    // Several tests change this value when they need a difference in the settings file alone.
    tables.settings.values[20] = 9;
    tables.printer.printerName = "Epson LQ-550";
    tables.printer.Row(store::PrinterFunction::CharSpacing)[2] = 3;
    tables.printer.controlCodes[11] = {1, 2, 3, 4, 5, 6};
  }

  TempDirectory dir;
};

// A first run makes the two record files because they are worked on in place. The three text files
// do not appear before the first SaveTables or SaveData, so a start without any change leaves no
// header.
TEST_F(DataStoreTest, FirstRunCreatesTheRecordFilesOnly) {
  const auto data = Loaded(LoadOutcome::kFirstRun);

  EXPECT_TRUE(data->IsOpen());
  EXPECT_EQ(data->tables.groups[store::kTextLineGroup].Str(), "Leer- / Textzeilen");
  const Snapshot files = Files();
  ASSERT_EQ(files.size(), 2u);
  // The item text file starts empty and grows with the highest slot written. The card file has its
  // full length of cleared records from the start, so any card from 0 to 99 can be read before it
  // was ever written.
  EXPECT_EQ(files.at("speisen2.dat"), "");
  EXPECT_EQ(files.at("speisen3.dat"), std::string(kCardFileSize, '\0'));
}

// The process is killed in the middle of the first write of more than a
// record: half of it reaches the file, then the process ends as SIGKILL
// ends it, with nothing after.
class KilledInTheMiddleOfAWrite : public base::FileOperations {
 public:
  // 128 + 9, the status a shell reports for a process ended by SIGKILL. EXPECT_EXIT asks for
  // exactly this code, so a child that never reached a large write fails the test instead of
  // passing it unnoticed.
  static constexpr int kExitCode = 137;

  // Writes of up to 9,050 bytes pass through, so the first run gets as far as the card records.
  // The half is written with the system call itself, and _exit runs no destructors, so no cleanup
  // code can remove what a real kill would leave. If even the half cannot be written, the code 1
  // fails the test.
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (size > kCardFileSize / 2) ::_exit(static_cast<int>(::write(fd, data, size / 2)) >= 0 ? kExitCode : 1);
    return FileOperations::Write(fd, data, size);
  }
  // The same break for positioned writes, so the test holds whichever of the two calls the store
  // uses for the card records.
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override {
    if (size > kCardFileSize / 2) ::_exit(::pwrite(fd, data, size / 2, offset) >= 0 ? kExitCode : 1);
    return FileOperations::PWrite(fd, data, size, offset);
  }
};

// A first run killed while it writes the cleared records of the cards
// leaves the card content file whole or not at all; the next start is a
// first run again, removes what the killed one left and makes the files.
TEST_F(DataStoreTest, AFirstRunKilledWhileItWritesTheCardRecordsLeavesNoPartOfTheFile) {
  // The load runs in a child process, as the kill ends the process it happens in. The child works
  // on the same directory, so the parent can look at what it left there.
  EXPECT_EXIT(
      {
        KilledInTheMiddleOfAWrite killed;
        const base::ScopedFileOperations scope(killed);
        NewStore()->LoadData();
      },
      testing::ExitedWithCode(KilledInTheMiddleOfAWrite::kExitCode), "");

  const Snapshot left = Files();
  // A missing file and a whole one both pass; only a file of another length fails. The message
  // calls at() only once the expectation has failed, and then the file is known to be there.
  EXPECT_FALSE(left.contains("speisen3.dat") && left.at("speisen3.dat").size() != kCardFileSize)
      << left.at("speisen3.dat").size() << " bytes";
  // The load has to take the remains for a first run before the cleanup is called. The count of
  // two files below then shows that the interrupted temporary is gone and both record files were
  // made.
  const auto data = Loaded(LoadOutcome::kFirstRun);
  data->RemoveLeftoverTemporaries();
  const Snapshot files = Files();
  ASSERT_EQ(files.size(), 2u) << files.rbegin()->first;
  EXPECT_EQ(files.at("speisen3.dat"), std::string(kCardFileSize, '\0'));
}

// A data set whose header file is gone (a restore that copied part of a
// set, a link to a stick that is not there): a first run would put an empty
// set over the files that hold data, so nothing is written.
struct HeaderMissingCase {
  const char* name;
  std::map<std::string, std::string> files;  // beside the missing header
  std::vector<std::string> withData;         // as FilesWithData names them
};

// Each case puts files beside a missing header and names the ones the store has to report as
// holding data. The refusal must come before any record file is opened or made, which the
// unchanged listing and the closed store show.
class HeaderMissing : public DataStoreTest, public testing::WithParamInterface<HeaderMissingCase> {};

TEST_P(HeaderMissing, RefusesTheLoadNamingTheFilesWithDataAndWritesNothing) {
  for (const auto& [name, bytes] : GetParam().files) dir.Write(name, bytes);
  const Snapshot before = Files();

  const auto data = Loaded(LoadOutcome::kHeaderMissing);

  EXPECT_FALSE(data->IsOpen());
  // Tells this case from a header link that leads nowhere: there the name is listed in the
  // directory although no file can be reached through it.
  EXPECT_FALSE(data->HeaderNameListed());
  EXPECT_EQ(data->FilesWithData(), GetParam().withData);
  EXPECT_EQ(Files(), before);
}

// One whole record of 181 bytes that differs from a cleared one only in its last byte. It counts
// as data, while a file of nothing but cleared records does not, so the check has to look at the
// whole record.
const std::string kOneCardRecord = std::string(180, '\0') + "\x01";

// A printer file with nothing but the default values. It still counts as data when the header is
// missing: that the file is there is enough, whatever its values.
std::string DefaultPrinterFile() {
  store::Tables tables;
  store::SetDefaults(tables, kToday);
  return store::FormatPrinterFile(tables.printer);
}

// Files are reported under the name they have on the disk, here TAFELINO.DRU in capitals. An empty
// item text file is not reported, as the cardRecords case shows; a text in the second record is,
// though the first is cleared. Three bytes are no whole record, and such a file is taken for data
// rather than overwritten.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, HeaderMissing,
    testing::Values(
        HeaderMissingCase{
            "settings", {{"tafelino.set", CrLfLines(std::vector<std::string>(20, "7"))}}, {"tafelino.set"}},
        HeaderMissingCase{"printer", {{"TAFELINO.DRU", DefaultPrinterFile()}}, {"TAFELINO.DRU"}},
        HeaderMissingCase{"changeLogOnly", {{"tafelino.pro", "x\r\n"}}, {"tafelino.pro"}},
        HeaderMissingCase{
            "itemTexts", {{"speisen2.dat", std::string(132, '\0') + "\x03" + std::string(131, 'a')}}, {"speisen2.dat"}},
        HeaderMissingCase{"cardRecords", {{"speisen2.dat", ""}, {"speisen3.dat", kOneCardRecord}}, {"speisen3.dat"}},
        HeaderMissingCase{"recordFileOfAnotherSize", {{"speisen3.dat", "abc"}}, {"speisen3.dat"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A check that follows the link finds no file and would see a first run. The name in the listing
// is the only sign of a data set here, because FilesWithData is empty.
TEST_F(DataStoreTest, AHeaderLinkThatLeadsNowhereIsRefusedEvenAlone) {
  std::filesystem::create_symlink(dir / "stick" / "speisen1.dat", dir / "speisen1.dat");

  const auto data = Loaded(LoadOutcome::kHeaderMissing);

  EXPECT_TRUE(data->HeaderNameListed());
  EXPECT_TRUE(data->FilesWithData().empty());
  EXPECT_EQ(Files().size(), 1u) << "the dangling link is all there is";
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "speisen1.dat"));
}

// What a killed first run leaves holds no data: the next start is a first
// run again.
TEST_F(DataStoreTest, EmptyRecordFilesOfAKilledFirstRunAreNoDataSet) {
  // The two files exactly as a first run leaves them: an empty item text file and the card file
  // whole but cleared. If their mere presence counted as data, a user who closed the program
  // before the first save could not start it again.
  dir.Write("speisen2.dat", "");
  dir.Write("speisen3.dat", std::string(kCardFileSize, '\0'));

  const auto data = Loaded(LoadOutcome::kFirstRun);

  EXPECT_TRUE(data->IsOpen());
  EXPECT_EQ(dir.Read("speisen3.dat"), std::string(kCardFileSize, '\0'));
}

// A directory with other files than the program's (a home directory) gets a
// data set only once the user has agreed; the spool file, printouts, the
// folders of the published cards and the program's hidden temporaries are
// its own.
TEST_F(DataStoreTest, ADirectoryWithOtherFilesGetsANewDataSetOnlyWhenConfirmed) {
  // One file for each kind of name the store counts as its own, the two folders below included. If
  // one of them were taken for a foreign file, the load would end with kOtherFiles instead of
  // kFirstRun.
  for (const char* own : {"lpt1.prn", "ausdruck-0001.pdf", ".speisen1.dat.Ab12Cd"}) {
    dir.Write(own, "x");
  }
  std::filesystem::create_directory(dir / "ausgabe");
  std::filesystem::create_directory(dir / "Web");
  EXPECT_EQ(Loaded(LoadOutcome::kFirstRun)->IsOpen(), true);
  // The load above made the record files. They have to go, so that the next load meets a directory
  // where the foreign file is all there is.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry.path());

  dir.Write("Rezepte.odt", "x");
  const Snapshot before = Files();
  auto data = Loaded(LoadOutcome::kOtherFiles);
  EXPECT_FALSE(data->IsOpen());
  EXPECT_EQ(Files(), before);

  // The consent is given to this store object, and LoadData is then called on it a second time.
  // The refused first call must therefore leave the store fit for another load.
  data->ConfirmNewDataSet();
  EXPECT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
  EXPECT_TRUE(dir.Exists("speisen3.dat"));
}

TEST_F(DataStoreTest, TheRecordFilesAreClosedOnExec) {
  const auto data = Loaded(LoadOutcome::kFirstRun);
  int recordFiles = 0;
  // Linux lists the open descriptors of the process here, each as a link to its file. That finds
  // the record files without the store having to give out its descriptors.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    // The kernel gives the resolved path, so the directory is made canonical before the
    // comparison; a temporary directory reached through a link would otherwise match nothing.
    // Links that cannot be read are passed over.
    if (error || target.parent_path() != std::filesystem::canonical(dir.Path())) continue;
    ++recordFiles;
    const int flags = ::fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
    EXPECT_TRUE(flags & FD_CLOEXEC) << target;
  }
  // Guards the loop against passing without having checked anything: exactly the item text file
  // and the card content file have to be found open.
  EXPECT_EQ(recordFiles, 2);
}

TEST_F(DataStoreTest, SaveAndLoadGiveTheSameTables) {
  const auto saved = SavedDataSet();
  EXPECT_FALSE(saved->IsOpen());

  const auto data = Loaded();

  // The buffers are part of the tables' comparison but not of the text files. The saved store
  // still holds the last records it wrote, so they are cleared on its side before the two sets of
  // tables are compared.
  saved->tables.itemTextBuffer = {};
  saved->tables.cardContentBuffer = {};
  EXPECT_EQ(data->tables, saved->tables);
  data->SeekItemText(3);
  data->ReadItemText();
  EXPECT_EQ(data->tables.itemTextBuffer, (store::ItemText{"mit Pommes"sv, "und Salat"sv}));
  data->SeekCardContent(7);
  data->ReadCardContent();
  EXPECT_EQ(data->tables.cardContentBuffer.entryCount, 1);
  EXPECT_EQ(data->tables.cardContentBuffer.itemSlot[1], 3);
  EXPECT_EQ(data->tables.cardContentBuffer.entryDate[1], 738000);
}

TEST_F(DataStoreTest, TheSavedFilesHoldTheTablesAsText) {
  SavedDataSet();
  const std::string header = dir.Read("speisen1.dat");
  // The header starts with version, backup date, item count and path. Each item then takes six
  // lines: slot, number, group, first text line, price and usage count. The version ends in a
  // blank, and the price has a blank where a sign would stand.
  EXPECT_TRUE(header.starts_with(
      CrLfLines({"1.1 ", "737999", "3", "d:\\dos\\", "1", "101", "1", "Tomatensuppe", " 4.5000000000E+00", "0"})))
      << header.substr(0, 80);
  EXPECT_NE(header.find(CrLfLines({"Mittagskarte", "40", "2", "1", "5", "1"})), std::string::npos);
  EXPECT_EQ(dir.Read("tafelino.set"), CrLfLines({"40", "0", "3", "3", "0", "1", "55", "0", "1", "0",
                                                 "1",  "0", "0", "0", "0", "0", "0",  "0", "0", "9"}));
  EXPECT_TRUE(dir.Read("tafelino.dru").starts_with(CrLfLines({"Epson LQ-550", "12", "0", "0"})));
}

TEST_F(DataStoreTest, GroupThirtyFiveIsNamedAfterEveryLoad) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  // The changed name does reach the file, as the check after the save shows. It is the load that
  // puts the fixed name back, so the file alone does not tell what the program will show.
  data->tables.groups[store::kTextLineGroup] = "Anders";
  data->SaveData();
  EXPECT_NE(dir.Read("speisen1.dat").find("\r\nAnders\r\n"), std::string::npos);

  EXPECT_EQ(Loaded()->tables.groups[store::kTextLineGroup].Str(), "Leer- / Textzeilen");
}

// A line with only a dot is read as an empty text. A title or group name that really is a single
// dot therefore comes back empty.
TEST_F(DataStoreTest, ADotTitleOrNameDoesNotSurviveASaveAndLoad) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  data->tables.cards[0].title = ".";
  data->tables.groups[3] = ".";
  data->SaveData();

  const auto reloaded = Loaded();
  EXPECT_TRUE(reloaded->tables.cards[0].title.Empty());
  EXPECT_TRUE(reloaded->tables.groups[3].Empty());
}

TEST_F(DataStoreTest, AnotherVersionIsRefusedWithNothingOpenOrWritten) {
  SavedDataSet();
  std::string header = dir.Read("speisen1.dat");
  // The first six bytes are the version with its blank and the line end; only the blank is
  // dropped. The version line is thus compared exactly, and even 1.1 without the blank is another
  // version.
  header.replace(0, 6, "1.1\r\n");
  dir.Write("speisen1.dat", header);
  const Snapshot before = Files();

  const auto data = Loaded(LoadOutcome::kWrongVersion);

  EXPECT_FALSE(data->IsOpen());
  EXPECT_EQ(Files(), before);
}

// A data file that is a link another account planted in the directory (a
// shared folder) is not followed: the load names it and reads nothing.
TEST_F(DataStoreTest, ADataFileThatIsAnotherAccountsLinkRefusesTheLoad) {
  // Giving a link to another account takes root's rights, so the case cannot be set up by an
  // ordinary user and is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another account's";
  SavedDataSet();
  TempDirectory elsewhere;
  std::filesystem::rename(dir / "speisen3.dat", elsewhere / "speisen3.dat");
  std::filesystem::create_symlink(elsewhere / "speisen3.dat", dir / "speisen3.dat");
  // lchown changes the owner of the link itself. chown would follow it and give away the file
  // behind it, and the link would still belong to the user running the test.
  ASSERT_EQ(::lchown((dir / "speisen3.dat").c_str(), 65534, 65534), 0);
  const Snapshot before = Files();

  const auto data = Loaded(LoadOutcome::kForeignLink);

  EXPECT_EQ(data->ForeignLink(), "speisen3.dat");
  EXPECT_FALSE(data->IsOpen());
  EXPECT_EQ(Files(), before);
}

TEST_F(DataStoreTest, DeletingOnlyTheHeaderFileLeavesTheOtherFilesAsTheyWere) {
  SavedDataSet();
  std::filesystem::remove(dir / "speisen1.dat");
  const Snapshot before = Files();

  const auto data = Loaded(LoadOutcome::kHeaderMissing);

  // Here the settings and printer files count by being there, the record files by what
  // SavedDataSet wrote into slot 3 and card 7. No change log is listed because the directory has
  // none.
  EXPECT_EQ(data->FilesWithData(),
            (std::vector<std::string>{"speisen2.dat", "speisen3.dat", "tafelino.set", "tafelino.dru"}));
  EXPECT_EQ(Files(), before);
}

TEST_F(DataStoreTest, AnItemInSlotTenMakesTheItemTextFileElevenRecords) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  data->tables.itemTextBuffer = {"zweite"sv, "dritte"sv};
  data->SeekItemText(10);
  data->WriteItemText();

  // 11 x 132 = 1,452: the record of slot 0 is part of the file, so the size is one record more
  // than the highest slot written.
  EXPECT_EQ(std::filesystem::file_size(dir / "speisen2.dat"), 1452u);
  // Without clearing the buffer, the check below would pass on the text that was just written,
  // even if the read did nothing.
  data->tables.itemTextBuffer = {};
  data->SeekItemText(10);
  data->ReadItemText();
  EXPECT_EQ(data->tables.itemTextBuffer.text3.Str(), "dritte");
}

TEST_F(DataStoreTest, ReadingPastTheEndIsARunTimeErrorAndLeavesTheBufferEmpty) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  data->tables.itemTextBuffer = {"alt"sv, "alt"sv};
  // The item text file is still empty. Going to a record past its end is allowed, as writing a new
  // slot needs it; only the read fails.
  data->SeekItemText(5);
  try {
    data->ReadItemText();
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), RunTimeError::kDiskRead);
    EXPECT_EQ(error.Report(), "Runtime error 100: speisen2.dat, record 5: read past the end of the file");
  }
  // The old text must not stay in the buffer after a failed read, or the next write could store it
  // under another item. The same is checked for the card buffer with card 100, one past the last.
  EXPECT_EQ(data->tables.itemTextBuffer, store::ItemText{});

  data->tables.cardContentBuffer.entryCount = 4;
  data->SeekCardContent(100);
  EXPECT_THROW(data->ReadCardContent(), RunTimeError);
  EXPECT_EQ(data->tables.cardContentBuffer, store::CardContent{});
}

TEST_F(DataStoreTest, ReadAndWriteMoveToTheNextRecord) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  // One seek serves both writes: the first fills card 98, the second card 99. The read of card 99
  // then moves on to record 100, which is past the end, so the second read throws.
  data->SeekCardContent(98);
  data->tables.cardContentBuffer.entryCount = 1;
  data->WriteCardContent();
  data->tables.cardContentBuffer.entryCount = 2;
  data->WriteCardContent();

  data->SeekCardContent(99);
  data->ReadCardContent();
  EXPECT_EQ(data->tables.cardContentBuffer.entryCount, 2);
  EXPECT_THROW(data->ReadCardContent(), RunTimeError);
}

TEST_F(DataStoreTest, RecordAccessAfterSaveIsARunTimeError) {
  // SaveData ends the work with the record files and closes them. Already the seek has to throw
  // then, not only the read or write after it; SaveTables is the save that leaves them open.
  auto data = Loaded(LoadOutcome::kFirstRun);
  data->SaveData();
  try {
    data->SeekItemText(1);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), RunTimeError::kFileNotOpen);
    EXPECT_EQ(error.File(), "speisen2.dat");
  }
}

// A damaged data directory: one file replaced by the bytes given.
struct DamagedCase {
  // Becomes the test's name once the characters GoogleTest does not accept are replaced, so two
  // labels must not differ in such characters only.
  std::string label;
  std::string file;
  std::string bytes;
  RunTimeError::Code code;
  // The place the error has to name: a line counted from 1 in a text file, empty for a record file
  // whose size is wrong as a whole.
  std::string where;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.label; }

std::vector<DamagedCase> DamagedCases() {
  using store_test::HeaderLines;
  // Lines of this header: 4 at the top, 6 for the one item (5 to 10), 6 for each of the 100 cards
  // (11 to 610) and one for each of the 68 groups (611 to 678).
  const std::string valid = HeaderText("1", ItemBlock(3, 12));
  auto header = [](std::vector<std::string> lines, std::size_t index, const std::string& line) {
    lines[index] = line;
    return CrLfLines(lines);
  };
  const std::vector<std::string> lines = HeaderLines("1", ItemBlock(3, 12));
  std::vector<std::string> twice = ItemBlock(3, 12);
  store_test::Append(twice, ItemBlock(3, 13));
  std::vector<std::string> settings(20, "0");
  std::vector<std::string> printer(67, "0");
  return {
      {"date not a number", "speisen1.dat", header(lines, 1, "abc"), RunTimeError::kInvalidNumber, "line 2"},
      {"count with garbage", "speisen1.dat", header(lines, 2, "1x"), RunTimeError::kInvalidNumber, "line 3"},
      {"empty number line", "speisen1.dat", header(lines, 4, ""), RunTimeError::kInvalidNumber, "line 5"},
      {"price with comma", "speisen1.dat", header(lines, 8, "12,50"), RunTimeError::kInvalidNumber, "line 9"},
      {"title where a number is", "speisen1.dat", header(lines, 11, "Tageskarte"), RunTimeError::kInvalidNumber,
       "line 12"},
      {"empty header file", "speisen1.dat", "", RunTimeError::kDiskRead, "line 1"},
      {"ends after the path", "speisen1.dat", CrLfLines({"1.1 ", "0", "1", "c:\\"}), RunTimeError::kDiskRead, "line 5"},
      {"ends in the item block", "speisen1.dat", CrLfLines({"1.1 ", "0", "1", "c:\\", "3", "12"}),
       RunTimeError::kDiskRead, "line 7"},
      {"last group line missing", "speisen1.dat", valid.substr(0, valid.size() - 3), RunTimeError::kDiskRead,
       "line 678"},
      {"count above the blocks", "speisen1.dat", HeaderText("2", ItemBlock(3, 12)), RunTimeError::kInvalidNumber,
       "line 11"},
      {"slot 0", "speisen1.dat", header(lines, 4, "0"), RunTimeError::kRangeCheck, "line 5"},
      {"slot 1000", "speisen1.dat", header(lines, 4, "1000"), RunTimeError::kRangeCheck, "line 5"},
      {"slot -1", "speisen1.dat", header(lines, 4, "-1"), RunTimeError::kRangeCheck, "line 5"},
      {"item number 0", "speisen1.dat", header(lines, 5, "0"), RunTimeError::kRangeCheck, "line 6"},
      {"item number 1000", "speisen1.dat", header(lines, 5, "1000"), RunTimeError::kRangeCheck, "line 6"},
      {"item number 65537", "speisen1.dat", header(lines, 5, "65537"), RunTimeError::kRangeCheck, "line 6"},
      {"slot listed twice", "speisen1.dat", HeaderText("2", twice), RunTimeError::kRangeCheck, "line 11"},
      {"settings too short", "tafelino.set", CrLfLines(std::vector<std::string>(19, "0")), RunTimeError::kDiskRead,
       "line 20"},
      {"settings not a number", "tafelino.set", header(settings, 6, "ja"), RunTimeError::kInvalidNumber, "line 7"},
      {"printer name only", "tafelino.dru", "Epson\r\n", RunTimeError::kDiskRead, "line 2"},
      {"printer byte split", "tafelino.dru", header(printer, 30, "2 7"), RunTimeError::kInvalidNumber, "line 31"},
      {"printer file ends early", "tafelino.dru", CrLfLines(std::vector<std::string>(66, "0")), RunTimeError::kDiskRead,
       "line 67"},
      {"card file not whole records", "speisen3.dat", std::string(kCardFileSize - 1, '\0'), RunTimeError::kDiskRead,
       ""},
      {"item file not whole records", "speisen2.dat", std::string(133, '\0'), RunTimeError::kDiskRead, ""},
  };
}

class DamagedDataTest : public DataStoreTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDataTest, IsARunTimeErrorNamingFileAndLineWithNothingWrittenOrOpen) {
  const DamagedCase& c = GetParam();
  SavedDataSet();
  dir.Write(c.file, c.bytes);
  // Taken after the damage, so the comparison at the end asks that the load neither mends nor
  // replaces the damaged file.
  const Snapshot before = Files();
  auto data = NewStore();

  try {
    data->LoadData();
    FAIL() << "loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), c.code) << error.Report();
    EXPECT_EQ(error.File(), c.file);
    EXPECT_EQ(error.Where(), c.where) << error.Report();
    const std::string start = "Runtime error " + std::to_string(c.code) + ": " + c.file;
    EXPECT_EQ(error.Report().substr(0, start.size()), start);
    // A record file of the wrong size has no line to name, and the report then goes from the file
    // straight to the cause.
    if (!c.where.empty()) {
      EXPECT_NE(error.Report().find(", " + c.where + ": "), std::string::npos);
    }
  }
  // Also holds when the fault is found after other files were read well: a load that throws leaves
  // no record file open, whichever file was damaged.
  EXPECT_FALSE(data->IsOpen());
  EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedDataTest, testing::ValuesIn(DamagedCases()),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in the name of
                           // a case. "slot -1" becomes "slot__1" and stays apart from "slot_0" and
                           // "slot_1000".
                           std::string name;
                           for (const char c : info.param.label)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(DataStoreTest, AMissingRecordFileBesideTheHeaderIsFileNotFound) {
  for (const std::string missing : {"speisen2.dat", "speisen3.dat"}) {
    // The second round finds the files of the first, and SavedDataSet needs a directory in which a
    // first run is possible.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry.path());
    SavedDataSet();
    // With a header present, the set is known to have had both record files. Making the missing
    // one anew would hide lost texts or cards behind an empty file, so the load has to refuse.
    std::filesystem::remove(dir / missing);
    const Snapshot before = Files();
    auto data = NewStore();
    try {
      data->LoadData();
      FAIL() << "loaded without " << missing;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.ErrorCode(), RunTimeError::kFileNotFound);
      EXPECT_EQ(error.Report(), "Runtime error 2: " + missing + ": file not found");
    }
    EXPECT_FALSE(data->IsOpen());
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(DataStoreTest, AHeaderFileThatCannotBeReadIsNoFirstRun) {
  SavedDataSet();
  std::filesystem::remove(dir / "speisen1.dat");
  // The name is there but cannot be read as a file. The error must be passed on, not taken for a
  // missing header, which would lead on to a first run or to kHeaderMissing.
  std::filesystem::create_directory(dir / "speisen1.dat");
  const Snapshot before = Files();

  EXPECT_THROW(NewStore()->LoadData(), RunTimeError);
  EXPECT_EQ(Files(), before);
}

TEST_F(DataStoreTest, ALoadOfIntactFilesWritesNothing) {
  SavedDataSet();
  const Snapshot before = Files();
  struct stat status {};
  ASSERT_EQ(::stat((dir / "speisen1.dat").c_str(), &status), 0);

  const auto data = Loaded();

  EXPECT_EQ(Files(), before);
  struct stat after {};
  ASSERT_EQ(::stat((dir / "speisen1.dat").c_str(), &after), 0);
  // A save that writes a temporary and renames it over the file can leave the same bytes, which
  // Files does not notice. An unchanged inode shows that the file was not replaced at all.
  EXPECT_EQ(after.st_ino, status.st_ino);
}

// A save that fails before its renames: each target in turn is a directory.
TEST_F(DataStoreTest, AFailedSaveLeavesEveryOldFileAndNoTemporaryBehind) {
  SavedDataSet();
  for (const std::string blocked : {"tafelino.dru", "speisen1.dat", "tafelino.set"}) {
    SCOPED_TRACE(blocked);
    auto data = Loaded();
    // One change for each of the three text files, so the save has something to write into the
    // blocked file whichever it is.
    data->tables.printer.printerName = "Neuer Drucker";
    data->tables.commandProcessorPath = "e:\\";
    data->tables.settings.values[20] = 77;
    const std::string old = dir.Read(blocked);
    std::filesystem::remove(dir / blocked);
    // A file cannot be renamed over a directory, so this target fails whatever rights the user
    // has, root included. The other two targets stay free, and finding them unchanged shows that
    // the save checks or prepares the whole set before it replaces the first file.
    std::filesystem::create_directory(dir / blocked);
    const Snapshot before = Files();

    try {
      data->SaveData();
      FAIL() << "saved";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.ErrorCode(), RunTimeError::kDiskWrite);
      EXPECT_EQ(error.File(), blocked);
      EXPECT_NE(error.Report().find("Is a directory"), std::string::npos) << error.Report();
    }
    EXPECT_TRUE(data->IsOpen()) << "the record files stay open for another try";
    EXPECT_EQ(Files(), before);

    std::filesystem::remove(dir / blocked);
    // The same store with its tables as they were: after a failure the user loses no change and
    // can save again once the cause is gone. Only the successful save closes the record files.
    data->SaveData();  // the way is free again: the same save succeeds
    EXPECT_FALSE(data->IsOpen());
    EXPECT_NE(dir.Read("tafelino.dru").find("Neuer Drucker"), std::string::npos);
    // Gives the blocked file its old bytes again, so it no longer holds what this round saved; the
    // other two files keep the new values.
    dir.Write(blocked, old);
  }
}

TEST_F(DataStoreTest, AFailedSaveInAReadOnlyDirectoryLeavesTheOldFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  SavedDataSet();
  auto data = Loaded();
  data->tables.printer.printerName = "Neuer Drucker";
  const Snapshot before = Files();
  // Takes away the right to make or rename entries in the directory, while the files keep their
  // own modes. The save fails because it works with temporaries and renames, not by writing into
  // the old files.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

  EXPECT_THROW(data->SaveData(), RunTimeError);

  // Must come before the fixture is destroyed, as nothing can be removed from a directory without
  // write permission. The check above is an EXPECT, so this line is reached even when it fails.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(Files(), before);
}

// A write that fails in the middle of a file, as on a full disk: the file
// size limit makes the header file's write fail with EFBIG, after the
// printer file's temporary was written; nothing is replaced.
TEST_F(DataStoreTest, AWriteThatFailsHalfwayLeavesEveryOldFile) {
  SavedDataSet();
  auto data = Loaded();
  data->tables.printer.printerName = "Neuer Drucker";
  data->tables.items[1].text1 = "geaendert";
  const Snapshot before = Files();
  // The limit of 1,024 bytes has to lie between the two sizes: the printer file is written whole,
  // and the larger header file is the one that fails.
  ASSERT_GT(dir.Read("speisen1.dat").size(), 1024u);
  ASSERT_LT(dir.Read("tafelino.dru").size(), 1024u);

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write return EFBIG to the store, as other write errors are returned.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. An unprivileged process can raise it again up to the hard
  // limit, which the restoring call below depends on.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Keeps the error until the limit and the signal handler are restored. An assertion inside the
  // catch could leave the test early, and the tests after it would run under the small limit.
  std::optional<RunTimeError> failure;
  try {
    data->SaveData();
  } catch (const RunTimeError& error) {
    failure = error;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_TRUE(failure) << "the save was taken for a success";
  EXPECT_EQ(failure->ErrorCode(), RunTimeError::kDiskWrite);
  EXPECT_EQ(failure->File(), "speisen1.dat");
  EXPECT_TRUE(data->IsOpen());
  EXPECT_EQ(Files(), before);
}

TEST_F(DataStoreTest, ASaveKeepsTheModeOfTheFilesItReplaces) {
  SavedDataSet();
  // A mode of 0640, which a new temporary would hardly get by itself. As the save replaces the
  // file, it has to carry the old mode over, or the group would lose its access with the first
  // save.
  std::filesystem::permissions(dir / "speisen1.dat", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::group_read);
  auto data = Loaded();
  data->SaveData();

  EXPECT_EQ(std::filesystem::status(dir / "speisen1.dat").permissions(), std::filesystem::perms::owner_read |
                                                                             std::filesystem::perms::owner_write |
                                                                             std::filesystem::perms::group_read);
}

// Shows whether a file was replaced: a rename over it brings a new inode, while a file left alone
// keeps its own. The temporary and the old file exist at the same time, so the two numbers cannot
// be equal.
ino_t InodeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// SaveTables after an operation: only the files whose tables changed are
// replaced, with the bytes SaveData would write, and the record files stay
// open for the next operation.
TEST_F(DataStoreTest, SaveTablesReplacesOnlyTheChangedFilesAndKeepsTheRecordFilesOpen) {
  SavedDataSet();
  auto data = Loaded();
  const Snapshot before = Files();
  const ino_t printerInode = InodeOf(dir / "tafelino.dru");
  const ino_t headerInode = InodeOf(dir / "speisen1.dat");

  // The first call has no change to save, the second one in the settings alone, the third one in
  // the header. After each, the inodes of the files without a change have to be the old ones.
  data->SaveTables();
  EXPECT_EQ(Files(), before) << "nothing changed, nothing written";
  EXPECT_EQ(InodeOf(dir / "speisen1.dat"), headerInode);

  data->tables.settings.values[20] = 42;
  data->SaveTables();
  EXPECT_EQ(InodeOf(dir / "tafelino.dru"), printerInode);
  EXPECT_EQ(InodeOf(dir / "speisen1.dat"), headerInode);
  const std::string settingsAfterOperation = dir.Read("tafelino.set");
  EXPECT_NE(settingsAfterOperation, before.at("tafelino.set"));

  ASSERT_TRUE(data->IsOpen());
  data->SeekItemText(3);
  data->ReadItemText();
  EXPECT_EQ(data->tables.itemTextBuffer.text2.Str(), "mit Pommes");

  data->tables.items[1].text1 = "Linsensuppe"sv;
  data->SaveTables();
  EXPECT_NE(InodeOf(dir / "speisen1.dat"), headerInode);
  const Snapshot afterOperations = Files();
  // The tables were already saved, so the final save must bring no other bytes. This keeps the
  // save after an operation and the one at the end to the same form of the files.
  data->SaveData();
  EXPECT_EQ(Files(), afterOperations) << "SaveData writes the same bytes";
  EXPECT_EQ(dir.Read("tafelino.set"), settingsAfterOperation);
}

// A file the program did not write in its own form (a price as another
// program wrote it, here) is written anew by the first save of an
// operation, though the tables did not change; the others stay as they are.
TEST_F(DataStoreTest, SaveTablesWritesAFileThatHoldsOtherBytesThanTheTables) {
  SavedDataSet();
  std::vector<std::string> block = ItemBlock(3, 12);
  // Index 4 of an item block is the price, after slot, number, group and text. "4.5" loads as the
  // same number as the program's own longer form, so only a comparison of bytes can tell the files
  // apart.
  block[4] = "4.5";
  dir.Write("speisen1.dat", HeaderText("1", block));
  auto data = Loaded();
  const ino_t settingsInode = InodeOf(dir / "tafelino.set");
  const ino_t printerInode = InodeOf(dir / "tafelino.dru");

  data->SaveTables();

  const std::string header = dir.Read("speisen1.dat");
  EXPECT_EQ(header.find("\r\n4.5\r\n"), std::string::npos);
  EXPECT_NE(header.find("\r\n 4.5000000000E+00\r\n"), std::string::npos);
  EXPECT_EQ(InodeOf(dir / "tafelino.set"), settingsInode);
  EXPECT_EQ(InodeOf(dir / "tafelino.dru"), printerInode);
  const ino_t headerInode = InodeOf(dir / "speisen1.dat");
  // The file now holds the program's own form, so a further save leaves it alone. Without this,
  // each operation would write the header again.
  data->SaveTables();
  EXPECT_EQ(InodeOf(dir / "speisen1.dat"), headerInode) << "now as the tables have it";
}

TEST_F(DataStoreTest, TheFirstSaveTablesOfAFirstRunWritesAllThreeFiles) {
  auto data = Loaded(LoadOutcome::kFirstRun);
  EXPECT_FALSE(dir.Exists("speisen1.dat")) << "nothing is written at the start";
  // The tables hold only defaults and nothing was changed since the load, yet all three files are
  // due because none of them is there.
  data->SaveTables();
  for (const char* name : {"speisen1.dat", "tafelino.set", "tafelino.dru"}) EXPECT_TRUE(dir.Exists(name)) << name;
  EXPECT_TRUE(data->IsOpen());
}

TEST_F(DataStoreTest, AFailedSaveTablesIsTriedAgainByTheNextOne) {
  SavedDataSet();
  auto data = Loaded();
  data->tables.groups[5] = "Nachspeisen";
  const std::string old = dir.Read("speisen1.dat");
  std::filesystem::remove(dir / "speisen1.dat");
  std::filesystem::create_directory(dir / "speisen1.dat");
  EXPECT_THROW(data->SaveTables(), RunTimeError);
  EXPECT_TRUE(data->IsOpen());

  std::filesystem::remove(dir / "speisen1.dat");
  // The header put back is the one from before the change, and the tables are not touched again.
  // The new group can reach the file only if the failed attempt did not mark the tables as saved.
  dir.Write("speisen1.dat", old);
  data->SaveTables();
  EXPECT_NE(dir.Read("speisen1.dat").find("Nachspeisen"), std::string::npos);
}

// ---- data files named as DOS names them -----------------------------------

struct CarriedOverNames {
  const char* name;
  std::map<std::string, std::string> names;  // the usual name -> the name it has
};

class CarriedOverNamesTest : public DataStoreTest, public testing::WithParamInterface<CarriedOverNames> {
 protected:
  void Rename() const {
    for (const auto& [usual, carried] : GetParam().names) std::filesystem::rename(dir / usual, dir / carried);
  }
  // Sorted to compare with the directory's listing. The map is in the order of the usual names,
  // but capitals sort before small letters: in the mixed case TAFELINO.DRU comes first although
  // speisen1.dat leads the map.
  std::vector<std::string> CarriedNames() const {
    std::vector<std::string> names;
    for (const auto& [usual, carried] : GetParam().names) names.push_back(carried);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_P(CarriedOverNamesTest, AreReadAndWrittenUnderTheNameTheyHave) {
  SavedDataSet();
  // SavedDataSet makes no change log, so one is added here for the sixth name; ChangeLogPath has
  // to find it under its carried-over name too.
  dir.Write("tafelino.pro", "***** Neuanlage *****\r\n");
  Rename();
  auto data = Loaded();
  EXPECT_EQ(data->tables.items[3].text1.View(), "Schnitzel Wiener Art"_cp);
  EXPECT_EQ(data->tables.groups[2].View(), "Fleischgerichte");
  EXPECT_EQ(data->tables.settings.values[20], 9);
  EXPECT_EQ(data->tables.printer.printerName.View(), "Epson LQ-550");
  data->SeekItemText(3);
  data->ReadItemText();
  EXPECT_EQ(data->tables.itemTextBuffer.text3.View(), "und Salat");
  data->SeekCardContent(7);
  data->ReadCardContent();
  EXPECT_EQ(data->tables.cardContentBuffer.itemSlot[1], 3);

  data->tables.groups[5] = "Nachspeisen";
  // The buffer still holds the texts of slot 3, and these are written to slot 5. The file grows
  // from 4 to 6 records, which shows below that the write went into the carried-over file.
  data->SeekItemText(5);
  data->WriteItemText();
  data->SaveData();

  // Writing under the usual name would leave two spellings of one file, which the next load
  // refuses as a name clash.
  EXPECT_EQ(dir.FileNames(), CarriedNames()) << "a second file beside a carried-over one";
  EXPECT_NE(dir.Read(GetParam().names.at("speisen1.dat")).find("Nachspeisen"), std::string::npos);
  EXPECT_EQ(dir.Read(GetParam().names.at("speisen2.dat")).size(), 6U * 132U);
  EXPECT_EQ(data->ChangeLogPath(), dir / GetParam().names.at("tafelino.pro"));
}

// The mixed case keeps speisen3.dat and tafelino.pro as they are, so changed and usual names also
// have to work side by side; renaming a file to its own name does nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CarriedOverNamesTest,
                         testing::Values(CarriedOverNames{"UpperCase",
                                                          {{"speisen1.dat", "SPEISEN1.DAT"},
                                                           {"speisen2.dat", "SPEISEN2.DAT"},
                                                           {"speisen3.dat", "SPEISEN3.DAT"},
                                                           {"tafelino.set", "TAFELINO.SET"},
                                                           {"tafelino.dru", "TAFELINO.DRU"},
                                                           {"tafelino.pro", "TAFELINO.PRO"}}},
                                         CarriedOverNames{"MixedCase",
                                                          {{"speisen1.dat", "Speisen1.Dat"},
                                                           {"speisen2.dat", "speisen2.DAT"},
                                                           {"speisen3.dat", "speisen3.dat"},
                                                           {"tafelino.set", "Tafelino.set"},
                                                           {"tafelino.dru", "TAFELINO.DRU"},
                                                           {"tafelino.pro", "tafelino.pro"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save killed while it wrote the item journal or the currency file leaves
// their temporaries, which the next start removes like the others'.
TEST_F(DataStoreTest, TheTemporariesOfTheJournalAndTheCurrencyFileAreRemovedAtTheStart) {
  SavedDataSet();
  for (const char* temporary : {".tafelino.jnl.Ab12Cd", ".tafelino.cur.Xy34Zw", ".speisen1.dat.Qr56St"}) {
    dir.Write(temporary, "left by a killed save");
  }
  // Built like the program's temporaries, with a leading dot and a six-character ending, but from
  // a name that is no data file. The cleanup has to go by the data file's name, not by the pattern
  // alone.
  dir.Write(".notiz.Ab12Cd", "not the program's");

  Loaded()->RemoveLeftoverTemporaries();

  EXPECT_FALSE(dir.Exists(".tafelino.jnl.Ab12Cd"));
  EXPECT_FALSE(dir.Exists(".tafelino.cur.Xy34Zw"));
  EXPECT_FALSE(dir.Exists(".speisen1.dat.Qr56St"));
  EXPECT_TRUE(dir.Exists(".notiz.Ab12Cd"));
}

// A directory of many files is listed in several reads: files carried over
// under other names, a leftover temporary and a second name of a file are
// found wherever the listing shows them.
TEST_F(DataStoreTest, ADataDirectoryOfManyFilesIsListedWhole) {
  SavedDataSet();
  for (int printout = 1; printout <= 600; ++printout) dir.Write("ausdruck-" + std::to_string(printout) + ".txt", "");
  std::filesystem::rename(dir / "speisen1.dat", dir / "SPEISEN1.DAT");
  std::filesystem::rename(dir / "tafelino.set", dir / "Tafelino.Set");
  dir.Write(".tafelino.dru.Ab12Cd", "left by a killed save");
  {
    auto data = Loaded();
    EXPECT_EQ(data->tables.items[3].text1.View(), "Schnitzel Wiener Art"_cp);
    EXPECT_EQ(data->tables.settings.values[20], 9);
    data->RemoveLeftoverTemporaries();
    EXPECT_FALSE(dir.Exists(".tafelino.dru.Ab12Cd"));
    data->tables.groups[5] = "Nachspeisen";
    data->SaveData();
  }
  EXPECT_FALSE(dir.Exists("speisen1.dat"));
  EXPECT_NE(dir.Read("SPEISEN1.DAT").find("Nachspeisen"), std::string::npos);

  // The copy gives the card file a second spelling among the 600 printouts, so the clash is found
  // only if the listing is read to its end.
  std::filesystem::copy_file(dir / "speisen3.dat", dir / "SPEISEN3.DAT");
  auto data = Loaded(LoadOutcome::kNameClash);
  EXPECT_EQ(*data->NameClash(), std::make_pair(std::string("SPEISEN3.DAT"), std::string("speisen3.dat")));
}

// Which of two spellings holds the day's data only the user can tell:
// nothing is read, created or written.
TEST_F(DataStoreTest, AFileUnderTwoNamesIsAClashAndNothingIsWritten) {
  struct Case {
    const char* what;
    const char* removed;  // before the second name is made; null for none
    const char* copied;
    const char* secondName;
  };
  // In the second case the header is removed as well. The clash must still be the outcome, ahead
  // of kHeaderMissing, because two spellings of a record file have to be settled first.
  for (const Case& c : {Case{"the header file", nullptr, "speisen1.dat", "SPEISEN1.DAT"},
                        Case{"a record file with no header", "speisen1.dat", "speisen3.dat", "Speisen3.dat"}}) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry);
    SavedDataSet();
    if (c.removed != nullptr) std::filesystem::remove(dir / c.removed);
    std::filesystem::copy_file(dir / c.copied, dir / c.secondName);
    const Snapshot before = Files();

    auto data = Loaded(LoadOutcome::kNameClash);

    ASSERT_TRUE(data->NameClash().has_value());
    EXPECT_EQ(*data->NameClash(), std::make_pair(std::string(c.secondName), std::string(c.copied)));
    EXPECT_FALSE(data->IsOpen());
    // No item was read from either header: the count is still the default.
    EXPECT_EQ(data->tables.itemCount, 0);
    EXPECT_EQ(Files(), before);
  }
}

// The data set's header counts card 0 with 3 lines and card 7 with 2,
// though card 0 has no entry and card 7's one entry prints 3 lines under a
// printed heading: what a crash between a record and the header leaves.
TEST_F(DataStoreTest, RecountingMendsTheCardCountsFromTheRecordsAndWritesNothing) {
  SavedDataSet();
  {
    auto data = Loaded();
    // Card 9 gets the items 3 and 1 in its record, while its header and the items' usage counts
    // are saved without them, which gives the recount a third card to mend.
    data->tables.cardContentBuffer = {};
    data->tables.cardContentBuffer.entryCount = 2;
    data->tables.cardContentBuffer.itemSlot[1] = 3;
    data->tables.cardContentBuffer.itemSlot[2] = 1;
    data->SeekCardContent(9);
    data->WriteCardContent();
    data->SaveData();
  }
  const Snapshot before = Files();
  auto data = Loaded();

  // True means that at least one count was changed in memory. The files stay as they are until the
  // SaveTables further down.
  EXPECT_TRUE(data->RecountCardAccounts());

  const store::Tables& tables = data->tables;
  EXPECT_EQ(tables.cards[0].linesUsed, 0);
  // The heading takes 2 lines and an entry its text lines plus one. Card 7 has item 3 with three
  // text lines, so 2 + 3 + 1 = 6. Card 9 prints no heading: 4 for item 3 and 2 for item 1, whose
  // text record is empty, also make 6.
  EXPECT_EQ(tables.cards[7].linesUsed, 2 + 3 + 1);
  EXPECT_EQ(tables.cards[9].linesUsed, (3 + 1) + (1 + 1));
  // Item 3 stands on cards 7 and 9, item 1 on card 9 only. Item 999 is on no card and stays at 0.
  EXPECT_EQ(tables.items[3].usageCount, 2);
  EXPECT_EQ(tables.items[1].usageCount, 1);
  EXPECT_EQ(tables.items[999].usageCount, 0);
  EXPECT_EQ(Files(), before) << "the start itself writes nothing";

  data->SaveTables();
  data.reset();
  auto again = Loaded();
  // The mended counts were saved, so a second recount finds nothing to change and reports false. A
  // start would otherwise ask for a save each time.
  EXPECT_FALSE(again->RecountCardAccounts());
  EXPECT_EQ(again->tables.cards[7].linesUsed, 6);
}

// What the record files hold decides, as far as they go: an item whose text
// record lies beyond the end of its file prints its first line only; a card
// record beyond the end leaves every count as it was.
TEST_F(DataStoreTest, RecountingTakesTheRecordsAsFarAsTheFilesGo) {
  SavedDataSet();
  {
    auto data = Loaded();
    data->tables.cardContentBuffer = {};
    data->tables.cardContentBuffer.entryCount = 2;
    data->tables.cardContentBuffer.itemSlot[1] = 999;  // no record: the file ends after slot 3
    data->tables.cardContentBuffer.itemSlot[2] = 3;
    data->SeekCardContent(9);
    data->WriteCardContent();
    data->SaveData();
  }
  auto data = Loaded();
  EXPECT_TRUE(data->RecountCardAccounts());
  EXPECT_EQ(data->tables.cards[9].linesUsed, (1 + 1) + (3 + 1));
  EXPECT_EQ(data->tables.items[999].usageCount, 1);

  data->SaveTables();
  data.reset();
  // 99 whole records, so the load accepts the file, but the record of card 99 is missing. One card
  // that cannot be read makes the usage counts of the items uncertain, and the recount then
  // changes nothing.
  std::filesystem::resize_file(dir / "speisen3.dat", 99 * 181);
  auto cut = Loaded();
  // A value no recount would give: card 9 would come to 6. Finding 77 afterwards shows that not
  // even the cards whose records can be read were touched.
  cut->tables.cards[9].linesUsed = 77;
  EXPECT_FALSE(cut->RecountCardAccounts());
  EXPECT_EQ(cut->tables.cards[9].linesUsed, 77);
  EXPECT_EQ(cut->tables.items[3].usageCount, 2);
}

// The item text file of all 999 slots is read in more than one piece: the
// texts of the last slot count as those of the first.
TEST_F(DataStoreTest, RecountingSeesTheTextsOfTheLastSlotOfAFullItemTextFile) {
  SavedDataSet();
  {
    auto data = Loaded();
    data->tables.itemTextBuffer = {"mit Brot"sv, "und Butter"sv};
    data->SeekItemText(999);
    data->WriteItemText();
    data->tables.cardContentBuffer = {};
    data->tables.cardContentBuffer.entryCount = 2;
    data->tables.cardContentBuffer.itemSlot[1] = 999;
    data->tables.cardContentBuffer.itemSlot[2] = 3;
    data->SeekCardContent(9);
    data->WriteCardContent();
    data->SaveData();
  }
  // 1,000 records with slot 0, or 132,000 bytes. The assertion makes sure the file really has its
  // full size before the recount is tested on it.
  ASSERT_EQ(std::filesystem::file_size(dir / "speisen2.dat"), 1000u * 132);
  auto data = Loaded();
  EXPECT_TRUE(data->RecountCardAccounts());
  // Item 999 has an empty first line and two further ones, and still counts as three lines plus
  // one, like item 3. Together that is 8.
  EXPECT_EQ(data->tables.cards[9].linesUsed, (3 + 1) + (3 + 1));
  EXPECT_EQ(data->tables.items[999].usageCount, 1);
}

// A card record whose write failed is kept in memory: the recount counts it,
// not the older one on the disk.
TEST_F(DataStoreTest, RecountingCountsACardRecordKeptFromAFailedWrite) {
  // Only positioned writes fail, with the error of a full disk; other calls go to the real ones.
  // The override can be private because the store calls it through the base class.
  class FailingRecordWrites : public base::FileOperations {
    ssize_t PWrite(int, const void*, std::size_t, off_t) override {
      errno = ENOSPC;
      return -1;
    }
  } full;
  SavedDataSet();
  auto data = Loaded();
  data->tables.cardContentBuffer = {};
  data->tables.cardContentBuffer.entryCount = 1;
  data->tables.cardContentBuffer.itemSlot[1] = 1;
  data->SeekCardContent(7);
  {
    // The failure lasts for this one write, so the recount and the rest of the test work with the
    // real file operations again.
    const base::ScopedFileOperations scope(full);
    EXPECT_THROW(data->WriteCardContent(), RunTimeError);
  }
  EXPECT_TRUE(data->RecountCardAccounts());
  // Counted from the record in memory: the heading's 2 lines and item 1 with 1 + 1. The record on
  // the disk still names item 3 and would give 6, and item 3 would keep its usage count of 1.
  EXPECT_EQ(data->tables.cards[7].linesUsed, 2 + (1 + 1));
  EXPECT_EQ(data->tables.items[1].usageCount, 1);
  EXPECT_EQ(data->tables.items[3].usageCount, 0);
}

// A data set kept elsewhere, every file a link into another directory: the
// saves write where the links lead, the links stay, and nothing grows in
// the data directory.
TEST_F(DataStoreTest, LinkedDataFilesAreWrittenWhereTheLinksLead) {
  const TempDirectory elsewhere;
  SavedDataSet();
  const std::vector<std::string> names = dir.FileNames();
  for (const std::string& name : names) {
    std::filesystem::rename(dir / name, elsewhere / name);
    std::filesystem::create_symlink(elsewhere / name, dir / name);
  }
  // Temporaries are made beside the file a link leads to, as a rename works only within one file
  // system. The cleanup has to look there as well, not only in the data directory.
  elsewhere.Write(".tafelino.set.a1B2c3", "left by a killed save");
  auto data = Loaded();
  data->RemoveLeftoverTemporaries();
  data->tables.groups[5] = "Nachspeisen";
  data->tables.settings.values[20] = 7;
  data->SeekItemText(5);
  data->WriteItemText();
  data->SaveData();

  // The same names in both directories show that no link was replaced by a file, that no temporary
  // is left and that the old one was removed.
  EXPECT_EQ(dir.FileNames(), names);
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
  EXPECT_EQ(elsewhere.FileNames(), names);
  EXPECT_NE(elsewhere.Read("speisen1.dat").find("Nachspeisen"), std::string::npos);
  EXPECT_EQ(elsewhere.Read("speisen2.dat").size(), 6U * 132U);
  EXPECT_EQ(Loaded()->tables.settings.values[20], 7);
}

// A FIFO would block the start for good, a device or socket is no data;
// so would a link to one.
TEST_F(DataStoreTest, ADataFileThatIsNoRegularFileIsRefusedAtOnce) {
  const TempDirectory elsewhere;
  for (const bool linked : {false, true}) {
    for (const char* name : {"speisen1.dat", "speisen2.dat", "tafelino.set", "tafelino.pro"}) {
      SCOPED_TRACE(std::string(name) + (linked ? ", a link to a FIFO" : ", a FIFO"));
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry);
      SavedDataSet();
      // Does nothing for tafelino.pro, which SavedDataSet does not make; the FIFO then simply
      // takes the free name.
      std::filesystem::remove(dir / name);
      const std::filesystem::path fifo = (linked ? elsewhere.Path() : dir.Path()) / name;
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      if (linked) std::filesystem::create_symlink(fifo, dir / name);
      // Names only, not Files: reading the FIFO's bytes would block the test itself.
      const std::vector<std::string> before = dir.FileNames();
      try {
        // A load that opened the FIFO and waited for a writer would hang here, so the type has to
        // be known before any read that can block.
        NewStore()->LoadData();
        ADD_FAILURE() << "a FIFO taken for a data file";
      } catch (const RunTimeError& failure) {
        EXPECT_EQ(failure.File(), name);
        EXPECT_EQ(failure.Cause(), "not a regular file");
      }
      EXPECT_EQ(dir.FileNames(), before);
      std::filesystem::remove(dir / name);
      // Needed for the linked round, where the line above removed only the link. Without a link
      // the FIFO is already gone, and removing it again is no error.
      std::filesystem::remove(fifo);
    }
  }
}

// The place follows the file after a comma and is left out together with it when empty. Other
// tests compare whole reports, so a change of this form reaches them too.
TEST(RunTimeErrorReport, NamesCodeFilePlaceAndCause) {
  EXPECT_EQ(RunTimeError(RunTimeError::kInvalidNumber, "speisen1.dat", "line 7", "invalid number \"abc\"").Report(),
            "Runtime error 106: speisen1.dat, line 7: invalid number \"abc\"");
  EXPECT_EQ(RunTimeError(RunTimeError::kFileNotFound, "speisen2.dat", "", "file not found").Report(),
            "Runtime error 2: speisen2.dat: file not found");
}

}  // namespace
