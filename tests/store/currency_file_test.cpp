// The data set's currency file: absent for a data set without a currency of
// its own (and never written for it), loaded and saved with the other table
// files, and a damaged one refused by its load.
#include "store/currency_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>

#include "base/file_operations.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/run_time_error.h"
#include "support/case_names.h"
#include "support/temp_directory.h"

namespace {

using store::DataStore;
using store::LoadOutcome;
using store::RunTimeError;
using testing_support::TempDirectory;

constexpr pc::DosDate kToday{22, 12, 2026};
const std::string kCurrencyFile(store::kCurrencyFileName);

std::unique_ptr<DataStore> NewStore(const TempDirectory& dir) {
  auto data = std::make_unique<DataStore>(dir.Path());
  store::SetDefaults(data->tables, kToday);
  return data;
}

// A saved data set of the first run with one item of 12.50.
void SaveDataSet(const TempDirectory& dir) {
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
  data->tables.itemCount = 1;
  data->tables.items[1] = {7, 1, std::string_view("Suppe"), 12.5, 0};
  data->SaveData();
}

TEST(CurrencyFile, IsOneCrLfLine) {
  EXPECT_EQ(store::FormatCurrencyFile("EUR"), "EUR\r\n");
  EXPECT_EQ(store::ParseCurrencyFile("EUR\r\n"), "EUR");
  EXPECT_EQ(store::ParseCurrencyFile("Fr.\n\x1a"), "Fr.");
  EXPECT_EQ(store::ParseCurrencyFile("\x9c"), "\x9c");  // £ in CP437, without a line end
}

TEST(CurrencyFile, ADataSetWithoutItHasNoCurrencyAndNoneIsWritten) {
  const TempDirectory dir;
  SaveDataSet(dir);
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->tables.currency, "");
  data->tables.items[1].price = 13.0;
  data->SaveTables();
  data->SaveData();
  EXPECT_FALSE(dir.Exists(kCurrencyFile));
}

TEST(CurrencyFile, IsLoadedAndWrittenOnlyWhenItsCurrencyChanged) {
  const TempDirectory dir;
  SaveDataSet(dir);
  {
    const auto data = NewStore(dir);
    ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
    data->tables.currency = "EUR";
    data->SaveTables();
    EXPECT_EQ(dir.Read(kCurrencyFile), "EUR\r\n");
    data->SaveData();
  }
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->tables.currency, "EUR");
  // A replacement is a new file: the same one means it was not written.
  const auto inode = [&] {
    struct stat status {};
    EXPECT_EQ(::stat((dir / kCurrencyFile).c_str(), &status), 0);
    return status.st_ino;
  };
  const ino_t before = inode();
  data->tables.items[1].price = 6.39;
  data->SaveTables();
  EXPECT_EQ(inode(), before) << "the currency did not change";
  data->tables.currency = "Fr.";
  data->SaveTables();
  EXPECT_EQ(dir.Read(kCurrencyFile), "Fr.\r\n");
}

TEST(CurrencyFile, ANewLoadForgetsTheCurrencyOfTheDataSetBefore) {
  const TempDirectory dir;
  SaveDataSet(dir);
  const auto data = NewStore(dir);
  data->tables.currency = "EUR";  // as a data set loaded before would leave it
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->tables.currency, "");
}

// Beside a missing header file the currency file is data a first run would
// put an empty data set over.
TEST(CurrencyFile, AloneItIsADataSetWhoseHeaderIsMissing) {
  const TempDirectory dir;
  dir.Write(kCurrencyFile, "EUR\r\n");
  const auto data = NewStore(dir);
  EXPECT_EQ(data->LoadData(), LoadOutcome::kHeaderMissing);
  EXPECT_EQ(data->FilesWithData(), std::vector<std::string>{kCurrencyFile});
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  RunTimeError::Code code;
};

class DamagedCurrencyFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCurrencyFile, RefusesTheLoadNamingTheFile) {
  const TempDirectory dir;
  SaveDataSet(dir);
  dir.Write(kCurrencyFile, GetParam().bytes);
  const auto data = NewStore(dir);
  try {
    data->LoadData();
    FAIL() << "loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), GetParam().code);
    EXPECT_EQ(error.File(), kCurrencyFile);
    EXPECT_EQ(error.Where(), "line 1");
  }
  EXPECT_EQ(dir.Read(kCurrencyFile), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedCurrencyFile,
                         testing::Values(DamagedCase{"Empty", "", RunTimeError::kDiskRead},
                                         DamagedCase{"EmptyLine", "\r\nEUR\r\n", RunTimeError::kRangeCheck},
                                         DamagedCase{"FourCharacters", "EURO\r\n", RunTimeError::kRangeCheck},
                                         DamagedCase{"ControlCharacter", "E\tR\r\n", RunTimeError::kRangeCheck},
                                         DamagedCase{"Delete", "E\x7f\r\n", RunTimeError::kRangeCheck}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up while the header's replacement is written.
class FullDiskForLargeWrites : public base::FileOperations {
 public:
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (size < 100) return FileOperations::Write(fd, data, size);
    errno = ENOSPC;
    return -1;
  }
};

// The currency and the prices change together: a save that fails before
// its renames leaves the currency file as it was with the header.
TEST(CurrencyFile, AFailedSaveOfTheHeaderLeavesTheCurrencyAsItWas) {
  const TempDirectory dir;
  SaveDataSet(dir);
  const std::string header = dir.Read("speisen1.dat");
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.currency = "EUR";
  data->tables.items[1].price = 6.39;
  FullDiskForLargeWrites fullDisk;
  {
    const base::ScopedFileOperations scope(fullDisk);
    EXPECT_THROW(data->SaveTables(), RunTimeError);
  }
  EXPECT_FALSE(dir.Exists(kCurrencyFile));
  EXPECT_EQ(dir.Read("speisen1.dat"), header);
  EXPECT_EQ(dir.FileNames(),
            (std::vector<std::string>{"speisen1.dat", "speisen2.dat", "speisen3.dat", "tafelino.dru", "tafelino.set"}))
      << "no temporary left";
}

}  // namespace
