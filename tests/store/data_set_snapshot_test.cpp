// A data set read beside the running program: what LoadData reads, from a
// directory that is left exactly as it was; a file replaced or written
// during the read makes it read again, a change that goes on (or an item's
// journal) makes it fail as such; what LoadData refuses it refuses.
#include "store/data_set_snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/cp437.h"
#include "printouts/printout_cards.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/item_marks.h"
#include "store/run_time_error.h"
#include "support/directory_state.h"
#include "support/program_fixture.h"
#include "support/temp_directory.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using store::DataSetSnapshot;
using store::ReadDataSetSnapshot;
using testing_support::StateOf;

// A saved data set of three items with further lines, marks and the
// euro; the daily card and card 4 hold entries. The program's record
// files stay open, as while it runs.
class SnapshotTest : public testing::Test {
 public:
  void SetUp() override {
    program.PutItem(1, 12, "Gulaschsuppe", 1, 4.5, "mit Br\xC3\xB6tchen", "scharf");
    program.PutItem(7, 30, "Wiener Schnitzel", 2, 14.9, "mit Pommes");
    program.PutItem(999, 999, "Kaffee", 3, 2.2);
    tables().groups[1] = "Suppen"sv;
    tables().currency = "EUR";
    store::ConfirmItemMarks(tables().marks, 7, {1U << 1, 1U, false, {}});
    tables().house.name = "Zur Linde"sv;
    printout_cards::PutCard(program.context, 4, 1, 1, {7, 1}, "Mittagstisch");
    printout_cards::WriteCardRecord(program.context, 0, Content({999}));
    program.context.data.SaveTables();
  }

  store::Tables& tables() { return program.context.tables(); }
  const std::filesystem::path& Directory() const { return program.dir.Path(); }

  static store::CardContent Content(std::initializer_list<int> slots) {
    store::CardContent content;
    for (const int slot : slots) content.itemSlot[++content.entryCount] = static_cast<std::uint16_t>(slot);
    return content;
  }

  // A change the running program completes: the price of the soup, the
  // header file replaced.
  void ChangePrice(double price) {
    tables().items[1].price = price;
    program.context.data.SaveTables();
  }

  testing_support::ProgramFixture program;
};

TEST_F(SnapshotTest, HoldsWhatLoadDataReads) {
  const DataSetSnapshot snapshot = ReadDataSetSnapshot(Directory());

  store::DataStore loaded(Directory());
  store::SetDefaults(loaded.tables, {});
  ASSERT_EQ(loaded.LoadData(), store::LoadOutcome::kLoaded);
  EXPECT_TRUE(snapshot.tables == loaded.tables);
  EXPECT_EQ(snapshot.tables.currency, "EUR");
  EXPECT_EQ(snapshot.tables.groups[store::kTextLineGroup].View(), store::kTextLineGroupName);
  EXPECT_EQ(store::ConfirmedMarkCodes(snapshot.tables.marks, 7), "A,2");
  EXPECT_EQ(snapshot.tables.house.name.View(), "Zur Linde");
  for (const int slot : {1, 7, 999}) {
    loaded.SeekItemText(slot);
    loaded.ReadItemText();
    EXPECT_EQ(snapshot.itemTexts[slot], loaded.tables.itemTextBuffer) << "slot " << slot;
  }
  EXPECT_EQ(snapshot.itemTexts[1].text2.View(), "mit Br\x94tchen");
  // A slot the item text file has no record for.
  EXPECT_EQ(snapshot.itemTexts[500], store::ItemText{});
  for (int card = 0; card < store::kCardCount; ++card) {
    loaded.SeekCardContent(card);
    loaded.ReadCardContent();
    EXPECT_EQ(snapshot.cardContents[card], loaded.tables.cardContentBuffer) << "card " << card;
  }
  EXPECT_EQ(snapshot.cardContents[4], Content({7, 1}));
}

TEST_F(SnapshotTest, LeavesTheDirectoryExactlyAsItWas) {
  const testing_support::DirectoryState before = StateOf(Directory());
  ReadDataSetSnapshot(Directory());
  EXPECT_EQ(StateOf(Directory()), before);
}

// Files carried over from DOS, in capitals.
TEST_F(SnapshotTest, FindsTheFilesWhateverTheCaseOfTheirNames) {
  const DataSetSnapshot usual = ReadDataSetSnapshot(Directory());
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with('.')) continue;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::filesystem::rename(entry.path(), Directory() / name);
  }
  ASSERT_TRUE(program.dir.Exists("SPEISEN2.DAT"));
  const DataSetSnapshot capitals = ReadDataSetSnapshot(Directory());
  EXPECT_TRUE(capitals.tables == usual.tables);
  EXPECT_EQ(capitals.itemTexts[1], usual.itemTexts[1]);
  EXPECT_EQ(capitals.cardContents[4], usual.cardContents[4]);
}

// The running program changes a file right after the read took it: the
// read is made again and shows the new state whole.
struct ChangeDuringRead {
  const char* name;
  std::string_view changedFile;
  std::function<void(SnapshotTest&)> change;
  std::function<void(const DataSetSnapshot&)> expectNew;
};

class SnapshotChangeTest : public SnapshotTest, public testing::WithParamInterface<int> {};

const ChangeDuringRead kChanges[] = {
    {"HeaderReplaced", store::kHeaderFileName, [](SnapshotTest& t) { t.ChangePrice(5.5); },
     [](const DataSetSnapshot& s) { EXPECT_EQ(s.tables.items[1].price, 5.5); }},
    {"CardRecordWrittenInPlace", store::kCardContentFileName,
     [](SnapshotTest& t) {
       store::CardContent content;
       content.entryCount = 1;
       content.itemSlot[1] = 999;
       printout_cards::WriteCardRecord(t.program.context, 4, content);
     },
     [](const DataSetSnapshot& s) { EXPECT_EQ(s.cardContents[4].entryCount, 1); }},
    {"SettingsReplaced", store::kSettingsFileName,
     [](SnapshotTest& t) {
       t.tables().settings[store::Setting::listLinesPerPage] = 33;
       t.program.context.data.SaveTables();
     },
     [](const DataSetSnapshot& s) { EXPECT_EQ(s.tables.settings[store::Setting::listLinesPerPage], 33); }},
};

TEST_P(SnapshotChangeTest, IsReadAgain) {
  const ChangeDuringRead& c = kChanges[GetParam()];
  int reads = 0;
  store::SnapshotTries tries;
  tries.afterRead = [&](std::string_view file) {
    if (file == c.changedFile && ++reads == 1) c.change(*this);
  };
  const DataSetSnapshot snapshot = ReadDataSetSnapshot(Directory(), tries);
  EXPECT_EQ(reads, 2);
  c.expectNew(snapshot);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotChangeTest, testing::Range(0, static_cast<int>(std::size(kChanges))),
                         [](const auto& info) { return std::string(kChanges[info.param].name); });

TEST_F(SnapshotTest, AChangeDuringEveryTryFailsAsBeingChanged) {
  int headerReads = 0;
  store::SnapshotTries tries;
  tries.afterRead = [&](std::string_view file) {
    if (file == store::kHeaderFileName) ChangePrice(5.0 + ++headerReads);
  };
  try {
    ReadDataSetSnapshot(Directory(), tries);
    FAIL() << "a snapshot of a data set that never stood still";
  } catch (const store::DataSetChanging& error) {
    EXPECT_EQ(std::string(error.what()), "speisen1.dat: changed while it was read (5 tries)");
  }
  EXPECT_EQ(headerReads, 5);
}

// An item's change under way: the read waits for its end, and fails when
// it does not end; the journal is never taken back, as only the program
// may.
TEST_F(SnapshotTest, AnItemJournalMakesItTryAgainAndThenFail) {
  program.dir.Write("tafelino.jnl", "1\r\n");
  const testing_support::DirectoryState before = StateOf(Directory());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(
      {
        try {
          ReadDataSetSnapshot(Directory());
        } catch (const store::DataSetChanging& error) {
          EXPECT_EQ(std::string(error.what()), "tafelino.jnl: an item's change is under way (5 tries)");
          throw;
        }
      },
      store::DataSetChanging);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 4 * 20ms);
  EXPECT_EQ(StateOf(Directory()), before);

  std::thread end([&] {
    std::this_thread::sleep_for(30ms);
    std::filesystem::remove(Directory() / "tafelino.jnl");
  });
  store::SnapshotTries patient;
  patient.tries = 50;
  EXPECT_EQ(ReadDataSetSnapshot(Directory(), patient).tables.items[7].number, 30);
  end.join();
}

// What LoadData refuses, with the file and the run-time error's number;
// nothing is made or written.
struct Refusal {
  const char* name;
  std::function<void(const testing_support::TempDirectory&)> prepare;
  store::RunTimeError::Code code;
  std::string report;
};

class SnapshotRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(SnapshotRefusalTest, IsARunTimeErrorAndWritesNothing) {
  const Refusal& r = GetParam();
  testing_support::TempDirectory dir;
  r.prepare(dir);
  const testing_support::DirectoryState before = StateOf(dir.Path());
  try {
    ReadDataSetSnapshot(dir.Path());
    FAIL() << "no refusal";
  } catch (const store::RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), r.code);
    EXPECT_EQ(error.Report(), r.report);
  }
  EXPECT_EQ(StateOf(dir.Path()), before);
}

// A data set saved by the program, with one of its files then spoilt.
std::function<void(const testing_support::TempDirectory&)> Saved(
    std::function<void(const testing_support::TempDirectory&)> spoil) {
  return [spoil](const testing_support::TempDirectory& dir) {
    store::DataStore data(dir.Path());
    store::SetDefaults(data.tables, {4, 1, 2027});
    data.LoadData();
    data.SaveData();
    spoil(dir);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotRefusalTest,
    testing::Values(
        Refusal{"EmptyDirectory", [](const auto&) {}, store::RunTimeError::kFileNotFound,
                "Runtime error 2: speisen1.dat: file not found: no data set in the directory"},
        Refusal{"RecordFileMissing", Saved([](const auto& dir) { std::filesystem::remove(dir / "speisen2.dat"); }),
                store::RunTimeError::kFileNotFound, "Runtime error 2: speisen2.dat: file not found"},
        Refusal{
            "OtherVersion",
            Saved([](const auto& dir) { dir.Write("speisen1.dat", "1.0 \r\n" + dir.Read("speisen1.dat").substr(6)); }),
            store::RunTimeError::kDiskRead, "Runtime error 100: speisen1.dat, line 1: not a data set of version 1.1"},
        Refusal{"RecordFileCutShort", Saved([](const auto& dir) { dir.Write("speisen3.dat", std::string(200, '\0')); }),
                store::RunTimeError::kDiskRead,
                "Runtime error 100: speisen3.dat: size of 200 bytes is not a whole number of 181-byte records"},
        Refusal{"FifoAsRecordFile", Saved([](const auto& dir) {
                  std::filesystem::remove(dir / "speisen2.dat");
                  ASSERT_EQ(::mkfifo((dir / "speisen2.dat").c_str(), 0600), 0);
                }),
                store::RunTimeError::kDiskRead, "Runtime error 100: speisen2.dat: not a regular file"},
        Refusal{"TwoNamesOfOneFile",
                Saved([](const auto& dir) { dir.Write("SPEISEN1.DAT", dir.Read("speisen1.dat")); }),
                store::RunTimeError::kDiskRead,
                "Runtime error 100: SPEISEN1.DAT: the data file is there also as speisen1.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
