// The house file: written only once the data set has the house's details
// (or the file is there), read back to the same details, a damaged one
// refused and left as it is, a full disk leaving it unwritten until the
// save is tried again; and the details as the published cards take them.
#include "store/house_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/cp437.h"
#include "base/file_operations.h"
#include "publication/house.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/kept_data_set.h"
#include "store/run_time_error.h"
#include "support/full_data_directory.h"
#include "support/temp_directory.h"

namespace {

using store::DataStore;
using store::HouseDetails;
using store::LoadOutcome;
using store::RunTimeError;
using testing_support::TempDirectory;

const std::string kHouseFile(store::kHouseFileName);

std::unique_ptr<DataStore> NewStore(const TempDirectory& dir) {
  auto data = std::make_unique<DataStore>(dir.Path());
  // The date is fixed, day first, so that the defaults do not depend on the day the tests run.
  store::SetDefaults(data->tables, {4, 1, 2027});
  return data;
}

// The second address line stays empty on purpose: the file has to keep its place, and the
// published cards have to drop it. A5 differs from the A4 of empty details, so a reader that
// ignored the paper line would be noticed.
HouseDetails Linde() {
  HouseDetails house;
  house.name = base::Utf8ToCp437("Gasthaus zur Linde");
  house.address[0] = base::Utf8ToCp437("Lindenstraße 4");
  house.address[2] = base::Utf8ToCp437("12345 Musterstadt");
  house.footer = base::Utf8ToCp437("Alle Preise in Euro inkl. MwSt. und Bedienung");
  house.webAddress = "https://linde.example/karte";
  house.webFolder = "/srv/www/karte";
  house.paper = store::Paper::kA5;
  return house;
}

// The bytes expected for Linde(), so the two have to be changed together. The whole text is
// converted to code page 437, where the ß is one byte instead of the two it has in UTF-8.
const std::string kLindeFile = base::Utf8ToCp437(
    "Name=Gasthaus zur Linde\r\nAdresse1=Lindenstraße 4\r\nAdresse2=\r\nAdresse3=12345 Musterstadt\r\n"
    "Fusszeile=Alle Preise in Euro inkl. MwSt. und Bedienung\r\nWebadresse=https://linde.example/karte\r\n"
    "Webordner=/srv/www/karte\r\nPapier=A5\r\n");

// A first run's data set, saved; the house's details as given.
void SaveDataSet(const TempDirectory& dir, const HouseDetails& house) {
  // A failed ASSERT returns from this helper but not from the test that called it, and it needs a
  // function returning void. LoadedHouse returns a value and therefore uses EXPECT.
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
  data->tables.house = house;
  data->SaveData();
}

// Loads through a new DataStore, so the details can come only from the files and not from the
// memory of the store that saved them.
HouseDetails LoadedHouse(const TempDirectory& dir) {
  const auto data = NewStore(dir);
  EXPECT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  return data->tables.house;
}

TEST(HouseFile, ADataSetWithoutTheDetailsHasNoFile) {
  const TempDirectory dir;
  SaveDataSet(dir, {});
  EXPECT_FALSE(dir.Exists(kHouseFile));
  EXPECT_EQ(LoadedHouse(dir), HouseDetails{});
}

TEST(HouseFile, HoldsTheDetailsLineByLineAndReadsBackTheSame) {
  const TempDirectory dir;
  SaveDataSet(dir, Linde());
  // The bytes are checked as well as the round trip, because a mistake made alike in writing and
  // reading would cancel out in the latter.
  EXPECT_EQ(dir.Read(kHouseFile), kLindeFile);
  EXPECT_EQ(LoadedHouse(dir), Linde());
}

// Once there, the file follows the details back to empty ones, so that a
// later load does not bring the old ones back.
TEST(HouseFile, DetailsTakenBackToEmptyAreWrittenOverAnExistingFile) {
  const TempDirectory dir;
  SaveDataSet(dir, Linde());
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.house = {};
  data->SaveTables();
  EXPECT_EQ(dir.Read(kHouseFile),
            "Name=\r\nAdresse1=\r\nAdresse2=\r\nAdresse3=\r\nFusszeile=\r\nWebadresse=\r\nWebordner=\r\nPapier=A4\r\n");
  EXPECT_EQ(LoadedHouse(dir), HouseDetails{});
}

TEST(HouseFile, ReadsLinesAsAnEditorLeavesThem) {
  const TempDirectory dir;
  SaveDataSet(dir, {});
  std::string file = kLindeFile;
  // Turns each CR LF into a bare LF. Erasing the CR leaves the position on the LF, from where the
  // search goes on to the next pair.
  for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at)) file.erase(at, 1);
  dir.Write(kHouseFile, file + "\x1a");
  EXPECT_EQ(LoadedHouse(dir), Linde());
}

struct DamagedCase {
  const char* name;
  std::string file;
  RunTimeError::Code code;
  const char* where;
};

class DamagedHouseFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedHouseFile, IsRefusedNamingTheLineAndLeftAsItIs) {
  const DamagedCase& c = GetParam();
  const TempDirectory dir;
  // A complete data set is saved first, so that the house file written next is the only damaged
  // one and the error can be traced to it.
  SaveDataSet(dir, {});
  dir.Write(kHouseFile, c.file);
  const auto data = NewStore(dir);
  try {
    data->LoadData();
    FAIL() << "loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), c.code);
    EXPECT_EQ(error.File(), kHouseFile);
    EXPECT_EQ(error.Where(), c.where);
  }
  EXPECT_EQ(dir.Read(kHouseFile), c.file);
}

// Replaces the first place where the text occurs. The text has to be in the file: for one that is
// not found, replace would throw std::out_of_range.
std::string LindeWith(std::string_view from, std::string_view to) {
  std::string file = kLindeFile;
  file.replace(file.find(from), from.size(), to);
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedHouseFile,
    testing::Values(
        DamagedCase{"Empty", "", RunTimeError::kDiskRead, "line 1"},
        DamagedCase{"EndsBeforeThePaper", LindeWith("Papier=A5\r\n", ""), RunTimeError::kDiskRead, "line 8"},
        DamagedCase{"FieldsOutOfOrder", LindeWith("Adresse2=", "Adresse3="), RunTimeError::kRangeCheck, "line 3"},
        DamagedCase{"NoEqualsSign", LindeWith("Name=", "Name "), RunTimeError::kRangeCheck, "line 1"},
        DamagedCase{"NameOf41", LindeWith("Gasthaus zur Linde", std::string(41, 'x')), RunTimeError::kRangeCheck,
                    "line 1"},
        DamagedCase{"FooterOf65", LindeWith("Alle Preise in Euro inkl. MwSt. und Bedienung", std::string(65, 'x')),
                    RunTimeError::kRangeCheck, "line 5"},
        DamagedCase{"ControlCharacter", LindeWith("https://", "https:\t//"), RunTimeError::kRangeCheck, "line 6"},
        DamagedCase{"PaperA3", LindeWith("Papier=A5", "Papier=A3"), RunTimeError::kRangeCheck, "line 8"},
        DamagedCase{"LineAfterThePaper", kLindeFile + "Name=\r\n", RunTimeError::kRangeCheck, "line 9"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The disk full as the details are saved: the save fails naming the house
// file and writes nothing; the details stay in memory, and the save tried
// again once there is room writes them.
TEST(HouseFile, AFullDiskLeavesNoFileUntilTheSaveIsTriedAgain) {
  const TempDirectory dir;
  SaveDataSet(dir, {});
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.house = Linde();
  testing_support::FullDataDirectory disk(dir.Path());
  const base::ScopedFileOperations scope(disk);
  disk.full = true;
  try {
    data->SaveTables();
    FAIL() << "saved on a full disk";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), RunTimeError::kDiskWrite);
    EXPECT_EQ(error.File(), kHouseFile);
  }
  EXPECT_FALSE(dir.Exists(kHouseFile));
  disk.full = false;
  // The same store saves again without a new load, so the details written now are those that
  // stayed in memory through the failure.
  data->SaveTables();
  EXPECT_EQ(dir.Read(kHouseFile), kLindeFile);
}

TEST(HouseFile, IsPartOfTheKeptCopyOfTheDataSet) {
  const TempDirectory dir;
  SaveDataSet(dir, Linde());
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  const std::string folder = store::KeepDataSetCopy(*data, "kopie-");
  EXPECT_EQ(dir.Read(folder + "/" + kHouseFile), kLindeFile);
}

TEST(HouseOf, GivesTheDetailsInUtf8WithoutTheEmptyAddressLines) {
  // The empty second address line is dropped and the others move up, so three lines become two.
  // The text is UTF-8 again, and the web folder is not among the values handed on.
  const publication::House house = publication::HouseOf(Linde());
  EXPECT_EQ(house, (publication::House{"Gasthaus zur Linde",
                                       {"Lindenstraße 4", "12345 Musterstadt"},
                                       "Alle Preise in Euro inkl. MwSt. und Bedienung",
                                       "https://linde.example/karte",
                                       publication::Paper::kA5}));
  EXPECT_EQ(publication::HouseOf({}), publication::House{});
}

}  // namespace
