// The host's command processor: the copy command on temporary directories,
// its console lines, its status, and the commands it refuses.
#include "host_shell/host_command_processor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/file_operations.h"
#include "support/removable_medium.h"
#include "support/scoped_environment.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host_shell::DriveDirectories;
using host_shell::OpenHostCommandProcessor;
using pc::CommandProcessor;
using testing_support::ScriptedMachine;
using testing_support::TempDirectory;

// The source directory below a temporary directory, so that a file beside
// it (in its parent) can show that nothing outside it is copied.
class HostCopyTest : public ::testing::Test {
 protected:
  HostCopyTest() : source(root.Path() / "data") {
    fs::create_directory(source);
    fs::create_directory(root.Path() / "a");
    fs::create_directory(root.Path() / "b");
  }

  int Run(std::string_view commandLine) { return RunTogether({std::string(commandLine)}); }

  // The runs of one whole, as the backup gives them.
  int RunTogether(const std::vector<std::string>& commandLines) {
    const auto processor = OpenHostCommandProcessor(drives, source, onOwnDisk);
    return processor->Run(pc.machine.console, "c:\\command.com", commandLines);
  }

  void PutSource(const std::string& name, const std::string& bytes) const { Put(source / name, bytes); }

  static void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // The console's rows 1..count without their trailing blanks.
  std::vector<std::string> Lines(int count) const {
    std::vector<std::string> lines;
    for (int row = 1; row <= count; ++row) {
      std::string line = pc.Row(row);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  TempDirectory root;
  fs::path source;
  DriveDirectories drives{root.Path() / "a", root.Path() / "b"};
  host_shell::OnOwnDisk onOwnDisk = testing_support::NeverOnOwnDisk;
  ScriptedMachine pc;
};

std::vector<std::string> NamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr char kBinaryBytes[] = "\x00\x01\r\n\x1a\xff speisen";
const std::string kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);

TEST_F(HostCopyTest, CopiesEveryFileBeginningWithTheStemByteForByteAndListsIt) {
  PutSource("Speisen1.dat", kBinary);
  PutSource("speisen2.dat", std::string(200000, '\x84'));
  PutSource("speisen3.dat", "");
  PutSource("tafelino.set", "settings");
  PutSource("menu-speisen.dat", "not the stem at the start");
  Put(source / "speisen-unter" / "speisen9.dat", "in a directory of its own");
  Put(root.Path() / "speisen8.dat", "beside the source directory");
  fs::create_symlink(root.Path() / "speisen8.dat", source / "speisen7.dat");

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  // The link is a data file kept elsewhere: its content is copied, as a
  // file of the copy's own.
  EXPECT_EQ(NamesIn(drives.driveA),
            (std::vector<std::string>{"Speisen1.dat", "speisen2.dat", "speisen3.dat", "speisen7.dat"}));
  for (const char* name : {"Speisen1.dat", "speisen2.dat", "speisen3.dat", "speisen7.dat"}) {
    EXPECT_EQ(Bytes(drives.driveA / name), Bytes(source / name)) << name;
  }
  EXPECT_FALSE(fs::is_symlink(drives.driveA / "speisen7.dat"));
  EXPECT_TRUE(NamesIn(drives.driveB).empty());
  EXPECT_EQ(Lines(6), (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT", "SPEISEN7.DAT",
                                                "        4 Datei(en) kopiert", ""}));
}

TEST_F(HostCopyTest, ReadsStemAndDriveLetterWithoutRegardToCase) {
  struct Case {
    const char* commandLine;
    bool toDriveA;
  };
  for (const Case& c : {Case{"/C copy speisen*.* A:", true}, Case{"/c COPY SPEISEN*.* a:", true},
                        Case{"/C copy SpEiSeN*.* b:", false}, Case{"  /C  copy\tspeisen*.*   B:  ", false}}) {
    SCOPED_TRACE(c.commandLine);
    fs::remove_all(drives.driveA / "speisen1.dat");
    fs::remove_all(drives.driveB / "speisen1.dat");
    PutSource("speisen1.dat", "data");

    EXPECT_EQ(Run(c.commandLine), 0);

    EXPECT_EQ(fs::exists(drives.driveA / "speisen1.dat"), c.toDriveA);
    EXPECT_EQ(fs::exists(drives.driveB / "speisen1.dat"), !c.toDriveA);
  }
}

TEST_F(HostCopyTest, ReplacesAnOlderCopyAndLeavesNoTemporaryFile) {
  PutSource("tafelino.set", "new");
  Put(drives.driveA / "tafelino.set", "the older and longer copy");
  Put(drives.driveA / ".tafelino.set.a1B2c3", "left by a backup cut short");
  Put(drives.driveA / "other.txt", "stays");

  EXPECT_EQ(Run("/C copy tafelino*.* A:"), 0);

  EXPECT_EQ(Bytes(drives.driveA / "tafelino.set"), "new");
  EXPECT_EQ(Bytes(drives.driveA / "other.txt"), "stays");
  EXPECT_EQ(NamesIn(drives.driveA), (std::vector<std::string>{"other.txt", "tafelino.set"}));
  struct stat status {};
  ASSERT_EQ(::stat((drives.driveA / "tafelino.set").c_str(), &status), 0);
  EXPECT_NE(status.st_mode & S_IRUSR, 0u) << "the copy must be readable, not a private temporary";
}

TEST_F(HostCopyTest, ADriveThatIsNoDirectoryIsNotReady) {
  PutSource("speisen1.dat", "data");
  struct Case {
    const char* what;
    fs::path driveA;
  };
  Put(root.Path() / "plain-file", "a file in the drive's place");
  for (const Case& c : {Case{"missing", root.Path() / "missing"}, Case{"a regular file", root.Path() / "plain-file"}}) {
    SCOPED_TRACE(c.what);
    drives.driveA = c.driveA;
    pc.machine.console.ClearScreen();

    EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

    EXPECT_EQ(Lines(2), (std::vector<std::string>{"Laufwerk A: nicht bereit", ""}));
  }
  EXPECT_FALSE(fs::exists(root.Path() / "missing"));
  EXPECT_EQ(Bytes(root.Path() / "plain-file"), "a file in the drive's place");
}

// A backup is all or none: one copy that cannot be made leaves every
// older copy as it was.
TEST_F(HostCopyTest, ADirectoryInTheWayOfACopyFailsTheRunAndPlacesNoCopy) {
  PutSource("speisen1.dat", "one");
  PutSource("speisen2.dat", "two");
  PutSource("speisen3.dat", "three");
  Put(drives.driveA / "speisen1.dat", "older one");
  fs::create_directory(drives.driveA / "speisen2.dat");

  EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(Lines(6),
            (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "Fehler beim Schreiben von SPEISEN2.DAT",
                                      "  Ursache: ein Verzeichnis dieses Namens ist im Weg", "SPEISEN3.DAT",
                                      "        0 Datei(en) kopiert"}));
  EXPECT_TRUE(fs::is_directory(drives.driveA / "speisen2.dat"));
  EXPECT_EQ(Bytes(drives.driveA / "speisen1.dat"), "older one");
  EXPECT_EQ(NamesIn(drives.driveA), (std::vector<std::string>{"speisen1.dat", "speisen2.dat"}));
}

// A FAT stick shows the copies of the DOS program's backup in capitals.
TEST_F(HostCopyTest, ACopyKeepsTheNameTheDriveHasForItsFile) {
  PutSource("speisen1.dat", "new");
  Put(drives.driveA / "SPEISEN1.DAT", "older");

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(NamesIn(drives.driveA), std::vector<std::string>{"SPEISEN1.DAT"});
  EXPECT_EQ(Bytes(drives.driveA / "SPEISEN1.DAT"), "new");
}

// An empty mount point with no stick in it, a folder beside the data, the
// data directory itself: the copy would never leave the computer.
TEST_F(HostCopyTest, ADriveOnTheComputersOwnDiskIsNotReady) {
  PutSource("speisen1.dat", "data");
  onOwnDisk = host_shell::OnSameFileSystem;
  for (const fs::path& drive : {root.Path() / "a", source}) {
    SCOPED_TRACE(drive.string());
    drives.driveA = drive;
    pc.machine.console.ClearScreen();

    EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

    EXPECT_EQ(Lines(3),
              (std::vector<std::string>{"Laufwerk A: nicht bereit",
                                        "Das Verzeichnis von A: liegt auf der Festplatte dieses Computers.", ""}));
  }
  EXPECT_TRUE(NamesIn(root.Path() / "a").empty());
  EXPECT_EQ(NamesIn(source), std::vector<std::string>{"speisen1.dat"});
}

TEST_F(HostCopyTest, AMediumOfItsOwnIsReady) {
  const testing_support::RemovableMedium stick;
  if (!stick.Mounted()) GTEST_SKIP() << "a file system of its own needs the right to mount";
  PutSource("speisen1.dat", "data");
  drives.driveA = stick.Path();
  onOwnDisk = host_shell::OnSameFileSystem;

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(Bytes(stick / "speisen1.dat"), "data");
}

// A medium that takes no write larger than 64 KiB.
class SmallMedium : public base::FileOperations {
 public:
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (size <= kRoom) return base::FileOperations::Write(fd, data, size);
    errno = ENOSPC;
    return -1;
  }
  static constexpr std::size_t kRoom = 64 * 1024;
};

// A stick that fills up in the middle of the backup: the previous backup
// stays whole, and the output says why the copy failed. Where the test may
// mount, the stick is a small file system of its own; elsewhere a medium
// that refuses large writes.
TEST_F(HostCopyTest, AFullMediumKeepsThePreviousBackupWhole) {
  const testing_support::RemovableMedium stick(SmallMedium::kRoom);
  SmallMedium smallMedium;
  std::optional<base::ScopedFileOperations> refusingLargeWrites;
  if (!stick.Mounted()) refusingLargeWrites.emplace(smallMedium);
  drives.driveA = stick.Path();
  for (const char* name : {"speisen1.dat", "speisen2.dat", "speisen3.dat"}) Put(stick / name, "previous backup");
  PutSource("speisen1.dat", "new one");
  PutSource("speisen2.dat", std::string(200000, '\x84'));
  PutSource("speisen3.dat", "new three");

  EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(Lines(6),
            (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "Fehler beim Schreiben von SPEISEN2.DAT",
                                      "  Ursache: Datenträger voll", "SPEISEN3.DAT", "        0 Datei(en) kopiert"}));
  EXPECT_EQ(NamesIn(stick.Path()), (std::vector<std::string>{"speisen1.dat", "speisen2.dat", "speisen3.dat"}));
  for (const char* name : {"speisen1.dat", "speisen2.dat", "speisen3.dat"}) {
    EXPECT_EQ(Bytes(stick / name), "previous backup") << name;
  }
}

TEST_F(HostCopyTest, NoMatchingFileIsAFailure) {
  PutSource("tafelino.set", "settings");

  EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(Lines(3),
            (std::vector<std::string>{"Datei nicht gefunden - SPEISEN*.*", "        0 Datei(en) kopiert", ""}));
  EXPECT_TRUE(NamesIn(drives.driveA).empty());
}

TEST_F(HostCopyTest, RefusesEveryOtherCommandAndEveryPatternWithAPath) {
  PutSource("speisen1.dat", "data");
  Put(root.Path() / "speisen8.dat", "beside the source directory");
  for (const char* commandLine :
       {"", "/C", "/C del speisen*.* A:", "/C copy speisen*.* C:", "/C copy speisen*.* A", "/C copy speisen*.* A: B:",
        "copy speisen*.* A:", "/C copy speisen1.dat A:", "/C copy speisen*.txt A:", "/C copy ../speisen*.* A:",
        "/C copy ..\\speisen*.* A:", "/C copy /tmp/speisen*.* A:", "/C copy c:speisen*.* A:", "/C copy ..*.* A:"}) {
    SCOPED_TRACE(commandLine);
    pc.machine.console.ClearScreen();

    EXPECT_NE(Run(commandLine), 0);

    EXPECT_EQ(Lines(2), (std::vector<std::string>{"Befehl oder Dateiname nicht gefunden", ""}));
  }
  EXPECT_TRUE(NamesIn(drives.driveA).empty());
  EXPECT_TRUE(NamesIn(drives.driveB).empty());
}

// TAFELINO_DRIVE_A / _B for one test, put back as they were afterwards.
class DriveVariables {
 public:
  DriveVariables(const char* driveA, const char* driveB)
      : driveA_("TAFELINO_DRIVE_A", Value(driveA)), driveB_("TAFELINO_DRIVE_B", Value(driveB)) {}

 private:
  static std::optional<std::string> Value(const char* value) {
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }
  testing_support::ScopedEnvironmentVariable driveA_;
  testing_support::ScopedEnvironmentVariable driveB_;
};

TEST(DriveDirectories, ComeFromTheEnvironmentOrTheFloppyMountPoints) {
  struct Case {
    const char* driveA;
    const char* driveB;
    const char* expectedA;
    const char* expectedB;
  };
  for (const Case& c :
       {Case{nullptr, nullptr, "/media/floppy0", "/media/floppy1"}, Case{"/srv/a", "", "/srv/a", "/media/floppy1"},
        Case{"", "/srv/b", "/media/floppy0", "/srv/b"}}) {
    const DriveVariables variables(c.driveA, c.driveB);
    const DriveDirectories drives = host_shell::DriveDirectoriesFromEnvironment();
    EXPECT_EQ(drives.driveA, c.expectedA);
    EXPECT_EQ(drives.driveB, c.expectedB);
  }
}

}  // namespace
