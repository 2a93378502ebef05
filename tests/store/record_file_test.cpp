// A record file read only as far as its records can be meant: a file grown
// huge by damage or by hand costs neither memory nor time.
#include "store/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

#include "store/run_time_error.h"
#include "support/temp_directory.h"

namespace {

using store::RecordFile;
using testing_support::TempDirectory;

constexpr RecordFile::Shape kShape{4, 10};  // records 0..9 can be meant

// A sparse file of a million records, with record 9 and record 10 written.
std::string HugeFile(const TempDirectory& dir) {
  const std::string path = (dir / "speisen2.dat").string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, 4 * 1'000'000), 0);
  EXPECT_EQ(::pwrite(fd, "nine", 4, 4 * 9), 4);
  EXPECT_EQ(::pwrite(fd, "ten!", 4, 4 * 10), 4);
  ::close(fd);
  return path;
}

TEST(RecordFileBounds, AVisitSeesOnlyTheRecordsTheFileCanMean) {
  const TempDirectory dir;
  const auto file = RecordFile::Open(HugeFile(dir), "speisen2.dat", kShape);
  int visited = 0;
  std::string last;
  file->VisitRecords([&](int number, std::span<const std::uint8_t> record) {
    visited = number + 1;
    last.assign(record.begin(), record.end());
  });
  EXPECT_EQ(visited, 10);
  EXPECT_EQ(last, "nine");
}

TEST(RecordFileBounds, TheCopyInMemoryHoldsOnlyTheRecordsTheFileCanMean) {
  const TempDirectory dir;
  const auto file = RecordFile::Open(HugeFile(dir), "speisen2.dat", kShape);
  file->ReadFromMemory();
  std::array<std::uint8_t, 4> record{};
  file->Seek(9);
  file->Read(record);
  EXPECT_EQ(std::string(record.begin(), record.end()), "nine");
  file->Seek(10);
  EXPECT_THROW(file->Read(record), store::RunTimeError);
}

// A first run makes its item text file only where there is none, and never
// through a link: a file with records, or a link planted in its place, is
// refused; the empty file of a killed first run is taken.
TEST(RecordFileCreation, TakesOnlyAnEmptyFileAndNeverALink) {
  const TempDirectory dir;
  const std::string path = (dir / "speisen2.dat").string();
  dir.Write("speisen2.dat", "");
  EXPECT_NO_THROW(RecordFile::CreateEmpty(path, "speisen2.dat", kShape));

  dir.Write("speisen2.dat", "abcd");
  EXPECT_THROW(RecordFile::CreateEmpty(path, "speisen2.dat", kShape), store::RunTimeError);
  EXPECT_EQ(dir.Read("speisen2.dat"), "abcd");

  std::filesystem::remove(dir / "speisen2.dat");
  dir.Write("elsewhere", "");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "speisen2.dat");
  EXPECT_THROW(RecordFile::CreateEmpty(path, "speisen2.dat", kShape), store::RunTimeError);
  std::filesystem::remove(dir / "speisen2.dat");
  std::filesystem::create_symlink(dir / "nowhere", dir / "speisen2.dat");
  EXPECT_THROW(RecordFile::CreateEmpty(path, "speisen2.dat", kShape), store::RunTimeError);
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

}  // namespace
