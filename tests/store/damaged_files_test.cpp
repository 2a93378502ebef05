// Damaged data files: each file of a small saved data set cut at every
// length and then with random bytes changed. Loading it, and reading every
// record the loaded tables name, either succeeds, refuses another version,
// or throws RunTimeError; it never crashes, hangs or changes a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "store/data_store.h"
#include "store/run_time_error.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_view_literals;
using base::operator""_cp;
using store::DataStore;
using store::LoadOutcome;
using testing_support::TempDirectory;

constexpr pc::DosDate kToday{22, 12, 2026};
constexpr std::uint32_t kSeed = 1994;
constexpr int kRandomVariants = 300;
constexpr int kMostChangedBytes = 8;

using Snapshot = std::map<std::string, std::string>;

// Every file of the directory and its bytes, read in one piece each: the
// test reads them after each of some 20,000 loads.
Snapshot Files(const TempDirectory& dir) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    std::string bytes(entry.file_size(), '\0');
    std::ifstream(entry.path(), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files[entry.path().filename().string()] = std::move(bytes);
  }
  return files;
}

std::unique_ptr<DataStore> NewStore(const TempDirectory& dir) {
  auto data = std::make_unique<DataStore>(dir.Path());
  store::SetDefaults(data->tables, kToday);
  return data;
}

// Two items with texts, one on a card, a titled card and a printer: every
// kind of line and record the files hold.
void SaveSmallDataSet(const TempDirectory& dir) {
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
  data->tables.itemCount = 2;
  data->tables.items[1] = {101, 1, "Tomatensuppe"sv, 4.5, 0};
  data->tables.items[3] = {12, 2, "Schnitzel Wiener Art"_cp, 12.5, 1};
  for (const int slot : {1, 3}) {
    data->tables.itemTextBuffer = {"mit Pommes"sv, "und Salat"sv};
    data->SeekItemText(slot);
    data->WriteItemText();
  }
  data->tables.cards[7] = {"Mittagskarte"sv, 40, 1, 1, 5, true};
  data->tables.cardContentBuffer.entryCount = 1;
  data->tables.cardContentBuffer.itemSlot[1] = 3;
  data->tables.cardContentBuffer.entryDate[1] = 738000;
  data->SeekCardContent(7);
  data->WriteCardContent();
  data->tables.groups[1] = "Suppen";
  data->tables.printer.printerName = "Epson LQ-550";
  data->SaveData();
}

// Every record the loaded tables lead the program to read.
void ReadEveryRecord(DataStore& data) {
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    if (data.tables.items[slot].number == 0) continue;
    data.SeekItemText(slot);
    data.ReadItemText();
  }
  for (int card = 0; card < store::kCardCount; ++card) {
    data.SeekCardContent(card);
    data.ReadCardContent();
  }
}

struct Outcomes {
  int loads = 0;
  int wrongVersions = 0;
  int errors = 0;
};

// Loads the directory, which holds the expected files, and reads every
// record, counting how it ended; the files must stay byte for byte as they
// were.
void LoadAndCount(const TempDirectory& dir, const Snapshot& expected, Outcomes& outcomes) {
  try {
    const auto data = NewStore(dir);
    const LoadOutcome outcome = data->LoadData();
    ASSERT_NE(outcome, LoadOutcome::kFirstRun);
    if (outcome == LoadOutcome::kWrongVersion) {
      ++outcomes.wrongVersions;
    } else {
      ReadEveryRecord(*data);
      ++outcomes.loads;
    }
  } catch (const store::RunTimeError&) {
    ++outcomes.errors;
  }
  ASSERT_TRUE(Files(dir) == expected) << "a load changed the data files";
}

// The file with 1 to kMostChangedBytes bytes changed at random places.
std::string RandomlyChanged(const std::string& intact, std::mt19937& random) {
  std::string damaged = intact;
  const auto changes = 1 + random() % kMostChangedBytes;
  for (std::uint32_t change = 0; change < changes; ++change) {
    damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
  }
  return damaged;
}

class DamagedFilesTest : public testing::TestWithParam<const char*> {};

TEST_P(DamagedFilesTest, LoadOrRunTimeErrorAndNoFileChanged) {
  const TempDirectory dir;
  SaveSmallDataSet(dir);
  const std::string name = GetParam();
  const std::string intact = dir.Read(name);
  ASSERT_FALSE(intact.empty());
  Snapshot expected = Files(dir);
  Outcomes intactOutcome;
  LoadAndCount(dir, expected, intactOutcome);
  EXPECT_EQ(intactOutcome.loads, 1);
  // Cut from the end, every length down to 0: each cut keeps the bytes
  // before it.
  Outcomes outcomes;
  for (std::size_t length = intact.size(); length-- > 0;) {
    std::filesystem::resize_file(dir / name, length);
    expected[name].resize(length);
    LoadAndCount(dir, expected, outcomes);
    if (HasFatalFailure()) return;
  }
  std::mt19937 random(kSeed);
  for (int variant = 0; variant < kRandomVariants; ++variant) {
    expected[name] = RandomlyChanged(intact, random);
    dir.Write(name, expected[name]);
    LoadAndCount(dir, expected, outcomes);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(outcomes.loads, 0);
  std::cout << name << ": " << intact.size() + kRandomVariants << " damaged forms, " << outcomes.loads << " loads, "
            << outcomes.wrongVersions << " refused versions, " << outcomes.errors << " run-time errors\n";
}

INSTANTIATE_TEST_SUITE_P(EachDataFile, DamagedFilesTest,
                         testing::Values("speisen1.dat", "tafelino.set", "tafelino.dru", "speisen2.dat",
                                         "speisen3.dat"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '.');
                           return name;
                         });

}  // namespace
