// The atomic replacement of a file: each of its steps failed once (the old
// file stays, no temporary is left, the failure names the target), short
// writes, keeping or replacing a file of the target's name, a failed write
// reported by the sync, and several files replaced all or none.
#include "base/atomic_replace.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_operations.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using base::AtomicReplacement;
using base::Existing;
using base::FileContent;
using base::ReplaceError;
using testing_support::TempDirectory;

enum class Call { kWrite, kFSync, kClose, kRename, kRenameNoReplace };

// The POSIX operations, with the first call of one kind failing with EIO,
// or the nth call of it (1-based). A failing close still releases the
// descriptor, as close does.
class FailingCall : public base::FileOperations {
 public:
  explicit FailingCall(Call call, int nth = 1) : call_(call), nth_(nth) {}

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return Fails(Call::kWrite) ? -1 : FileOperations::Write(fd, data, size);
  }
  int FSync(int fd) override { return Fails(Call::kFSync) ? -1 : FileOperations::FSync(fd); }
  int Close(int fd) override {
    if (!Fails(Call::kClose)) return FileOperations::Close(fd);
    FileOperations::Close(fd);
    errno = EIO;
    return -1;
  }
  int Rename(const char* from, const char* to) override {
    return Fails(Call::kRename) ? -1 : FileOperations::Rename(from, to);
  }
  int RenameNoReplace(const char* from, const char* to) override {
    return Fails(Call::kRenameNoReplace) ? -1 : FileOperations::RenameNoReplace(from, to);
  }

 private:
  bool Fails(Call call) {
    if (call != call_ || ++seen_ != nth_) return false;
    errno = EIO;
    return true;
  }

  Call call_;
  int nth_;
  int seen_ = 0;
};

// One file replaced the whole way, as its callers do it.
void ReplaceOne(const fs::path& directory, const std::string& name, const std::string& bytes, Existing existing) {
  AtomicReplacement file(directory, name, base::NewFileMode());
  file.Write(bytes);
  file.Sync();
  file.Place(existing);
  base::SyncDirectory(directory, name);
}

struct FailedStep {
  const char* name;
  Call call;
  int nth;
  Existing existing;
  const char* target;
  const char* after;  // the target's bytes afterwards; null: there is none
};

class AtomicReplaceFailedStepTest : public ::testing::TestWithParam<FailedStep> {};

TEST_P(AtomicReplaceFailedStepTest, ThrowsNamingTheTargetAndLeavesNoTemporary) {
  const FailedStep& step = GetParam();
  TempDirectory dir;
  dir.Write("speisen1.dat", "alt");
  {
    FailingCall failing(step.call, step.nth);
    const base::ScopedFileOperations scope(failing);
    try {
      ReplaceOne(dir.Path(), step.target, "neu", step.existing);
      ADD_FAILURE() << "a failure taken for success";
    } catch (const ReplaceError& failure) {
      EXPECT_EQ(failure.code().value(), EIO);
      EXPECT_EQ(failure.File(), step.target);
      EXPECT_EQ(std::string(failure.what()).find(dir.Path().string()), std::string::npos) << failure.what();
    }
  }
  const std::string after = step.after != nullptr ? step.after : "";
  EXPECT_EQ(dir.Exists(step.target), step.after != nullptr);
  EXPECT_EQ(dir.Read(step.target), after);
  EXPECT_EQ(dir.Read("speisen1.dat"), std::string(step.target) == "speisen1.dat" ? after : "alt");
  for (const std::string& name : dir.FileNames()) EXPECT_FALSE(name.starts_with(".")) << "left behind: " << name;
}

// The directory sync comes after the rename: its failure cannot take the
// new content back, but it is reported, never taken for success.
INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicReplaceFailedStepTest,
    ::testing::Values(FailedStep{"Write", Call::kWrite, 1, Existing::kReplace, "speisen1.dat", "alt"},
                      FailedStep{"FSync", Call::kFSync, 1, Existing::kReplace, "speisen1.dat", "alt"},
                      FailedStep{"Close", Call::kClose, 1, Existing::kReplace, "speisen1.dat", "alt"},
                      FailedStep{"Rename", Call::kRename, 1, Existing::kReplace, "speisen1.dat", "alt"},
                      FailedStep{"RenameNoReplace", Call::kRenameNoReplace, 1, Existing::kKeep, "neu.pdf", nullptr},
                      FailedStep{"DirectorySync", Call::kFSync, 2, Existing::kReplace, "speisen1.dat", "neu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicReplace, ATemporaryThatCannotBeCreatedNamesTheTarget) {
  TempDirectory dir;
  try {
    AtomicReplacement file(dir / "fehlt", "speisen1.dat", base::NewFileMode());
    ADD_FAILURE() << "made in a missing directory";
  } catch (const ReplaceError& failure) {
    EXPECT_EQ(failure.code().value(), ENOENT);
    EXPECT_EQ(failure.File(), "speisen1.dat");
  }
}

// A short write is no failure: the rest follows.
TEST(AtomicReplace, ShortWritesAreCompleted) {
  class OneByteAtATime : public base::FileOperations {
    ssize_t Write(int fd, const void* data, std::size_t) override { return FileOperations::Write(fd, data, 1); }
  } oneByte;
  TempDirectory dir;
  {
    const base::ScopedFileOperations scope(oneByte);
    ReplaceOne(dir.Path(), "tafelino.set", "0\r\n1\r\n", Existing::kReplace);
  }
  EXPECT_EQ(dir.Read("tafelino.set"), "0\r\n1\r\n");
}

TEST(AtomicReplace, KeepingNeverReplacesAFileAndReplacingDoes) {
  TempDirectory dir;
  dir.Write("belegt", "alt");
  {
    AtomicReplacement file(dir.Path(), "belegt", base::NewFileMode());
    EXPECT_TRUE(file.Write("neu"));
    file.Sync();
    EXPECT_FALSE(file.Place(Existing::kKeep));
    EXPECT_EQ(dir.Read("belegt"), "alt");
    EXPECT_TRUE(file.PlaceAs("frei", Existing::kKeep));
  }
  EXPECT_EQ(dir.Read("frei"), "neu");
  ReplaceOne(dir.Path(), "belegt", "ersetzt", Existing::kReplace);
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"belegt", "frei"}));
  EXPECT_EQ(dir.Read("belegt"), "ersetzt");
}

// Before it is placed the content is hidden beside its target, under a name
// that no pattern of the program's files takes; not placed, it is removed.
TEST(AtomicReplace, AReplacementNotPlacedIsRemoved) {
  TempDirectory dir;
  {
    AtomicReplacement file(dir.Path(), "tafelino.dru", base::NewFileMode());
    EXPECT_TRUE(file.Write("halb"));
    EXPECT_EQ(file.TemporaryPath().parent_path(), dir.Path());
    const std::vector<std::string> names = dir.FileNames();
    ASSERT_EQ(names.size(), 1U);
    EXPECT_TRUE(names[0].starts_with(".tafelino.dru.")) << names[0];
  }
  EXPECT_TRUE(dir.FileNames().empty());
}

TEST(AtomicReplace, AFailedWriteIsThrownBySync) {
  TempDirectory dir;
  FailingCall failing(Call::kWrite);
  const base::ScopedFileOperations scope(failing);
  AtomicReplacement file(dir.Path(), "ausdruck-0001.pdf", base::NewFileMode());
  EXPECT_FALSE(file.Write("%PDF"));
  EXPECT_FALSE(file.Write("mehr"));  // nothing after the failure
  EXPECT_THROW(file.Sync(), ReplaceError);
}

// ---- several files all or none ---------------------------------------------

TEST(ReplaceFiles, AFailureBeforeTheRenamesLeavesEveryOldFile) {
  TempDirectory dir;
  dir.Write("tafelino.dru", "alt 1");
  dir.Write("speisen1.dat", "alt 2");
  const std::array<FileContent, 2> files = {{{"tafelino.dru", "neu 1"}, {"speisen1.dat", "neu 2"}}};
  {
    FailingCall failing(Call::kWrite, 2);  // the second file's content
    const base::ScopedFileOperations scope(failing);
    try {
      base::ReplaceFiles(dir.Path(), files);
      ADD_FAILURE() << "a failure taken for success";
    } catch (const ReplaceError& failure) {
      EXPECT_EQ(failure.File(), "speisen1.dat");
    }
  }
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"speisen1.dat", "tafelino.dru"}));
  EXPECT_EQ(dir.Read("tafelino.dru"), "alt 1");
  EXPECT_EQ(dir.Read("speisen1.dat"), "alt 2");

  base::ReplaceFiles(dir.Path(), files);
  EXPECT_EQ(dir.Read("tafelino.dru"), "neu 1");
  EXPECT_EQ(dir.Read("speisen1.dat"), "neu 2");
}

// The directory sync after all renames names the first file of the set.
TEST(ReplaceFiles, AFailedDirectorySyncNamesTheFirstFileNotTheDirectory) {
  TempDirectory dir;
  const std::array<FileContent, 2> files = {{{"tafelino.dru", "neu"}, {"speisen1.dat", "neu"}}};
  FailingCall failing(Call::kFSync, 3);  // after both files' syncs
  const base::ScopedFileOperations scope(failing);
  try {
    base::ReplaceFiles(dir.Path(), files);
    ADD_FAILURE() << "a failure taken for success";
  } catch (const ReplaceError& failure) {
    EXPECT_EQ(failure.File(), "tafelino.dru");
  }
}

}  // namespace
