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
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/cp437.h"
#include "base/failure_cause.h"
#include "base/file_operations.h"
#include "support/file_times.h"
#include "support/removable_medium.h"
#include "support/scoped_environment.h"
#include "support/screen_text.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host_shell::DriveDirectories;
using host_shell::OpenHostCommandProcessor;
using pc::CommandProcessor;
using testing_support::ScriptedMachine;
using testing_support::TempDirectory;
using testing_support::Utf8;

// The source directory below a temporary directory, so that a file beside
// it (in its parent) can show that nothing outside it is copied.
class HostCopyTest : public ::testing::Test {
 protected:
  // The member order matters here: root is declared before source and drives, so its path exists
  // when both are built from it. The two drive directories must exist on disk, because a missing
  // one counts as a drive that is not ready.
  HostCopyTest() : source(root.Path() / "data") {
    fs::create_directory(source);
    fs::create_directory(root.Path() / "a");
    fs::create_directory(root.Path() / "b");
  }

  // A single command is a whole of one, so its copies do not depend on another command's success.
  // The result is the processor's status, 0 for success.
  int Run(std::string_view commandLine) { return RunTogether({std::string(commandLine)}); }

  // The runs of one whole, as the backup gives them.
  int RunTogether(const std::vector<std::string>& commandLines) {
    // The processor is opened anew for each call, so a test can change drives or onOwnDisk between
    // runs and the next run goes by the new values.
    const auto processor = OpenHostCommandProcessor(drives, source, onOwnDisk);
    return processor->Run(pc.machine.console, "c:\\command.com", commandLines);
  }

  void PutSource(const std::string& name, const std::string& bytes) const { Put(source / name, bytes); }

  // Creates the directories above the file, so a path may lead into a folder that does not exist
  // yet. The stream is a temporary and closes at the end of its statement: the bytes are in the
  // file when Put returns.
  static void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // The console's rows 1..count without their trailing blanks.
  std::vector<std::string> Lines(int count) const {
    std::vector<std::string> lines;
    for (int row = 1; row <= count; ++row) {
      std::string line = pc.Row(row);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and an empty string remains. Leading blanks stay, as the count lines need them.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  TempDirectory root;
  fs::path source;
  // The directories that stand for drives A: and B:. Tests point driveA elsewhere before a run to
  // stand for a missing drive, a stick or the data directory itself.
  DriveDirectories drives{root.Path() / "a", root.Path() / "b"};
  // The temporary drives lie on the same file system as the source, so the real check would refuse
  // them all. Tests of that check put OnSameFileSystem here.
  host_shell::OnOwnDisk onOwnDisk = testing_support::NeverOnOwnDisk;
  // The console keeps its rows from one run to the next; a test that runs several cases and
  // compares rows clears the screen before each.
  ScriptedMachine pc;
};

// Sorted, since a directory is iterated in no fixed order. The order is by bytes, capitals before
// small letters: SPEISEN2.DAT, lpt1.prn, speisen1.dat. Directories and names with a leading dot
// are included, so a forgotten temporary file shows up in the comparison.
std::vector<std::string> NamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as empty. Where an empty file is expected, its existence has
// to be shown separately, as with NamesIn.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr char kBinaryBytes[] = "\x00\x01\r\n\x1a\xff speisen";
// The length is given because the array begins with a zero byte, at which a string made from the
// pointer alone would end at once. sizeof counts 15 with the closing zero, so 14 bytes remain.
const std::string kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);

TEST_F(HostCopyTest, CopiesEveryFileBeginningWithTheStemByteForByteAndListsIt) {
  PutSource("Speisen1.dat", kBinary);
  PutSource("speisen2.dat", std::string(200000, '\x84'));
  // An empty file counts as a copy like the others: it is listed and is one of the four.
  PutSource("speisen3.dat", "");
  PutSource("tafelino.set", "settings");
  PutSource("menu-speisen.dat", "not the stem at the start");
  // The folder's own name begins with the stem too, yet neither it nor the file in it is copied,
  // listed or counted.
  Put(source / "speisen-unter" / "speisen9.dat", "in a directory of its own");
  Put(root.Path() / "speisen8.dat", "beside the source directory");
  // Link and target have different numbers, so the result shows which name the copy takes:
  // speisen7.dat, the link's. A speisen8.dat on the drive would mean that the parent directory had
  // been searched.
  fs::create_symlink(root.Path() / "speisen8.dat", source / "speisen7.dat");

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  // The link is a data file kept elsewhere: its content is copied, as a
  // file of the copy's own.
  EXPECT_EQ(NamesIn(drives.driveA),
            (std::vector<std::string>{"Speisen1.dat", "speisen2.dat", "speisen3.dat", "speisen7.dat"}));
  for (const char* name : {"Speisen1.dat", "speisen2.dat", "speisen3.dat", "speisen7.dat"}) {
    EXPECT_EQ(Bytes(drives.driveA / name), Bytes(source / name)) << name;
  }
  // is_symlink looks at the entry itself. Comparing the bytes would not be enough, since reading
  // through a copied link gives the same content.
  EXPECT_FALSE(fs::is_symlink(drives.driveA / "speisen7.dat"));
  EXPECT_TRUE(NamesIn(drives.driveB).empty());
  // The console shows the names in capitals, whatever their case on disk. The sixth row is asked
  // for to show that nothing follows the count.
  EXPECT_EQ(Lines(6), (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT", "SPEISEN7.DAT",
                                                "        4 Datei(en) kopiert", ""}));
}

TEST_F(HostCopyTest, ReadsStemAndDriveLetterWithoutRegardToCase) {
  struct Case {
    const char* commandLine;
    bool toDriveA;
  };
  // The last case also has a tab between the words and blanks before, between and after them.
  for (const Case& c : {Case{"/C copy speisen*.* A:", true}, Case{"/c COPY SPEISEN*.* a:", true},
                        Case{"/C copy SpEiSeN*.* b:", false}, Case{"  /C  copy\tspeisen*.*   B:  ", false}}) {
    SCOPED_TRACE(c.commandLine);
    // Both drives are emptied of the file first, so that what is found afterwards comes from this
    // case and not from the one before.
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
  // The older copy is longer than the new one: if it were overwritten without being cut, its tail
  // would remain after the three new bytes.
  Put(drives.driveA / "tafelino.set", "the older and longer copy");
  // A dot, the file's name and a suffix: a temporary file that an earlier run left. The run is to
  // clear it away, as the list of names below shows, while other.txt is left alone.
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

    // The empty second row shows that the drive is judged before any file is listed.
    EXPECT_EQ(Lines(2), (std::vector<std::string>{"Laufwerk A: nicht bereit", ""}));
  }
  // The run must not create the missing directory: the copies would then land on the computer's
  // own disk and look like a backup.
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

  // The run goes on after the failure, so SPEISEN3.DAT is still listed and further causes could be
  // shown. The count is 0 all the same, because it tells of copies put in place and not of copies
  // attempted.
  EXPECT_EQ(Lines(6),
            (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "Fehler beim Schreiben von SPEISEN2.DAT",
                                      "  Ursache: ein Verzeichnis dieses Namens ist im Weg", "SPEISEN3.DAT",
                                      "        0 Datei(en) kopiert"}));
  EXPECT_TRUE(fs::is_directory(drives.driveA / "speisen2.dat"));
  EXPECT_EQ(Bytes(drives.driveA / "speisen1.dat"), "older one");
  // Neither speisen3.dat nor a temporary file of the copies that did succeed is left on the drive.
  EXPECT_EQ(NamesIn(drives.driveA), (std::vector<std::string>{"speisen1.dat", "speisen2.dat"}));
}

// A FAT stick shows the copies of the DOS program's backup in capitals.
TEST_F(HostCopyTest, ACopyKeepsTheNameTheDriveHasForItsFile) {
  PutSource("speisen1.dat", "new");
  Put(drives.driveA / "SPEISEN1.DAT", "older");

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  // On a file system that tells case apart, a copy under the source's name would stand beside the
  // older one. The single name shows that the older file was replaced.
  EXPECT_EQ(NamesIn(drives.driveA), std::vector<std::string>{"SPEISEN1.DAT"});
  EXPECT_EQ(Bytes(drives.driveA / "SPEISEN1.DAT"), "new");
}

// An empty mount point with no stick in it, a folder beside the data, the
// data directory itself: the copy would never leave the computer.
TEST_F(HostCopyTest, ADriveOnTheComputersOwnDiskIsNotReady) {
  PutSource("speisen1.dat", "data");
  onOwnDisk = host_shell::OnSameFileSystem;
  // Both directories exist and could be written to; what rules them out is that they share a file
  // system with the source.
  for (const fs::path& drive : {root.Path() / "a", source}) {
    SCOPED_TRACE(drive.string());
    drives.driveA = drive;
    pc.machine.console.ClearScreen();

    EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

    EXPECT_EQ(Lines(3),
              (std::vector<std::string>{"Laufwerk A: nicht bereit",
                                        "Das Verzeichnis von A: liegt auf der Festplatte dieses Computers.", ""}));
  }
  // The refusal comes before any writing, so neither the empty mount point nor the data directory
  // has gained a file.
  EXPECT_TRUE(NamesIn(root.Path() / "a").empty());
  EXPECT_EQ(NamesIn(source), std::vector<std::string>{"speisen1.dat"});
}

TEST_F(HostCopyTest, AMediumOfItsOwnIsReady) {
  const testing_support::RemovableMedium stick;
  if (!stick.Mounted()) GTEST_SKIP() << "a file system of its own needs the right to mount";
  PutSource("speisen1.dat", "data");
  drives.driveA = stick.Path();
  // The same check that refuses the temporary directories must accept the stick, which is a file
  // system apart from the source's.
  onOwnDisk = host_shell::OnSameFileSystem;

  EXPECT_EQ(Run("/C copy speisen*.* A:"), 0);

  EXPECT_EQ(Bytes(stick / "speisen1.dat"), "data");
}

// Serves both as the size of the mounted stick and as the limit for refused writes. At 65536
// bytes, the short files fit and the one of 200000 bytes does not.
constexpr std::size_t kSmallMedium = 64 * 1024;

// A stick that fills up in the middle of the backup: the previous backup
// stays whole, and the output says why the copy failed. Where the test may
// mount, the stick is a small file system of its own; elsewhere a medium
// that refuses large writes.
TEST_F(HostCopyTest, AFullMediumKeepsThePreviousBackupWhole) {
  const testing_support::RemovableMedium stick(kSmallMedium);
  testing_support::LargeWritesRefused smallMedium(kSmallMedium);
  // Declared after smallMedium and so destroyed before it: the replaced file operations are put
  // back while the object they refer to still exists. It stays empty when the stick is mounted,
  // where the file system itself runs full.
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
    // speisen1.dat is the telling one: its new copy fitted, yet the old content must still be
    // there because speisen2.dat failed.
    EXPECT_EQ(Bytes(stick / name), "previous backup") << name;
  }
}

// The backup's two runs are one whole: a medium that fills up in either
// run leaves every file of the previous backup as it was (the names a DOS
// stick gives them included), and no count tells of a copy that was not
// put in place.
TEST_F(HostCopyTest, AMediumThatFillsUpInEitherRunOfAWholeKeepsEveryFileOfThePreviousBackup) {
  struct Case {
    const char* what;
    const char* largeFile;
    std::vector<std::string> lines;
  };
  // In the order NamesIn returns, so that the list can be compared with the directory as it
  // stands.
  const std::vector<std::string> previous = {"SPEISEN1.DAT", "SPEISEN2.DAT", "TAFELINO.PRO", "TAFELINO.SET"};
  // The run that fails names its cause; the other one, whose copies all fitted, says that they
  // were not taken over. In the first case the first run's count is 0 because of a failure in the
  // second, so that count cannot be settled before the second run's copies have been tried.
  for (const Case& c : {
           Case{"in the second run",
                "tafelino.pro",
                {"SPEISEN1.DAT", "SPEISEN2.DAT", "Nicht übernommen: die Sicherung wäre unvollständig",
                 "        0 Datei(en) kopiert", "TAFELINO.PRO", "Fehler beim Schreiben von TAFELINO.PRO",
                 "  Ursache: Datenträger voll", "TAFELINO.SET", "        0 Datei(en) kopiert", ""}},
           Case{"in the first run",
                "speisen2.dat",
                {"SPEISEN1.DAT", "SPEISEN2.DAT", "Fehler beim Schreiben von SPEISEN2.DAT",
                 "  Ursache: Datenträger voll", "        0 Datei(en) kopiert", "TAFELINO.PRO", "TAFELINO.SET",
                 "Nicht übernommen: die Sicherung wäre unvollständig", "        0 Datei(en) kopiert", ""}},
       }) {
    SCOPED_TRACE(c.what);
    const testing_support::RemovableMedium stick(kSmallMedium);
    testing_support::LargeWritesRefused smallMedium(kSmallMedium);
    std::optional<base::ScopedFileOperations> refusingLargeWrites;
    if (!stick.Mounted()) refusingLargeWrites.emplace(smallMedium);
    drives.driveA = stick.Path();
    for (const std::string& name : previous) Put(stick / name, "previous backup");
    // All four sources are written small before one is made large. This order also makes the large
    // file of the previous case small again.
    for (const char* name : {"speisen1.dat", "speisen2.dat", "tafelino.pro", "tafelino.set"}) PutSource(name, "new");
    PutSource(c.largeFile, std::string(200000, '\x84'));
    pc.machine.console.ClearScreen();

    // Both commands go into one call. Two calls of Run would be two wholes, and the first could
    // replace its files before the second failed.
    EXPECT_NE(RunTogether({"/C copy speisen*.* A:", "/C copy tafelino*.* A:"}), 0);

    EXPECT_EQ(Lines(10), c.lines);
    EXPECT_EQ(NamesIn(stick.Path()), previous);
    for (const std::string& name : previous) EXPECT_EQ(Bytes(stick / name), "previous backup") << name;
  }
}

TEST_F(HostCopyTest, ReadsAFileOfTheDriveWhateverTheCaseOfItsNameWithTheDayItWasCopiedThere) {
  Put(drives.driveA / "SPEISEN1.DAT", "the header");
  testing_support::SetChangedDay(drives.driveA / "SPEISEN1.DAT", {4, 1, 2027});
  fs::create_directory(drives.driveA / "speisen2.dat");
  const auto processor = OpenHostCommandProcessor(drives, source, onOwnDisk);

  // Asked for in small letters, found in capitals. The result carries the bytes and the day the
  // file on the drive was changed; no value means that there is no such file to read.
  const std::optional<CommandProcessor::DriveFile> header = processor->ReadFromDrive('A', "speisen1.dat");

  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->bytes, "the header");
  EXPECT_EQ(header->changed, (pc::DosDate{4, 1, 2027}));
  EXPECT_FALSE(processor->ReadFromDrive('B', "speisen1.dat").has_value()) << "a drive without the file";
  EXPECT_FALSE(processor->ReadFromDrive('A', "speisen2.dat").has_value()) << "a directory of the name";
  drives.driveA = root.Path() / "missing";
  // A drive whose directory is missing gives no value either, the same answer as for a missing
  // file. The processor is opened again because driveA has changed.
  EXPECT_FALSE(OpenHostCommandProcessor(drives, source, onOwnDisk)->ReadFromDrive('A', "speisen1.dat").has_value());
}

// The restore's copies into the data directory, with the kept set beside it.
class HostRestoreTest : public HostCopyTest {
 protected:
  // Runs after the base has made the directories. The names differ in case between drive and data,
  // tafelino.dru is on the drive alone and tafelino.pro in the data alone. menu.txt and lpt1.prn
  // begin with neither stem and must stay out of the restore on either side.
  HostRestoreTest() {
    Put(drives.driveA / "SPEISEN1.DAT", "backup one");
    Put(drives.driveA / "Speisen2.dat", "backup two");
    Put(drives.driveA / "TAFELINO.SET", "backup settings");
    Put(drives.driveA / "tafelino.dru", "backup printer");
    Put(drives.driveA / "menu.txt", "not of the set");
    PutSource("speisen1.dat", "current one");
    PutSource("SPEISEN2.DAT", "current two");
    PutSource("tafelino.set", "current settings");
    PutSource("tafelino.pro", "current log");
    PutSource("lpt1.prn", "spool");
  }

  int Restore() {
    // The stems choose the set on both sides: what is copied from the drive, and what is moved out
    // of the data directory into the kept folder.
    constexpr std::string_view kStems[] = {"speisen", "tafelino"};
    return OpenHostCommandProcessor(drives, source, onOwnDisk)->RestoreFromDrive(pc.machine.console, 'A', kStems);
  }

  // The console's rows from the first on, each with its trailing blanks,
  // as one text: a line longer than a row goes on in the next.
  std::string ScreenFrom(int first) const {
    std::string text;
    // Rows are joined at their full width. Trimming each one first would lose a blank that falls
    // on the end of a row, and a wrapped message would no longer match.
    for (int row = first; row <= 25; ++row) text += pc.Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The folders beside the data that hold a kept set.
  std::vector<fs::path> KeptFolders() const {
    // Goes by the beginning of the name alone and returns the folders sorted, so a test can also
    // notice that there is more than one or none.
    std::vector<fs::path> folders;
    for (const std::string& name : NamesIn(source)) {
      if (name.starts_with("tafelino-vorher-")) folders.push_back(source / name);
    }
    return folders;
  }

  // The names the constructor puts into the data directory, in NamesIn's order. The failure tests
  // compare the whole directory with this list, so a file added to the constructor has to be added
  // here too.
  const std::vector<std::string> currentNames = {"SPEISEN2.DAT", "lpt1.prn", "speisen1.dat", "tafelino.pro",
                                                 "tafelino.set"};
};

TEST_F(HostRestoreTest, CopiesTheDrivesSetUnderTheDataDirectorysNamesAndKeepsTheReplacedSetInADatedFolder) {
  EXPECT_EQ(Restore(), 0);

  const std::vector<fs::path> kept = KeptFolders();
  ASSERT_EQ(kept.size(), 1u);
  // regex_match must fit the whole name, as with tafelino-vorher-2027-01-04-0915; anything after
  // the last four digits would fail.
  EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(tafelino-vorher-\d{4}-\d\d-\d\d-\d{4})")));
  EXPECT_EQ(NamesIn(source), (std::vector<std::string>{"SPEISEN2.DAT", "lpt1.prn", "speisen1.dat",
                                                       kept[0].filename().string(), "tafelino.dru", "tafelino.set"}));
  EXPECT_EQ(Bytes(source / "speisen1.dat"), "backup one");
  // The content is that of the drive's Speisen2.dat, the name the one the data directory already
  // had. tafelino.dru has no counterpart there and arrives under its name on the drive.
  EXPECT_EQ(Bytes(source / "SPEISEN2.DAT"), "backup two");
  EXPECT_EQ(Bytes(source / "tafelino.set"), "backup settings");
  EXPECT_EQ(Bytes(source / "tafelino.dru"), "backup printer");
  // After a restore the data holds the drive's set and no leftovers of the old one: a log from the
  // replaced data would not belong to the restored files.
  EXPECT_FALSE(fs::exists(source / "tafelino.pro")) << "not on the drive: kept in the folder alone";
  EXPECT_EQ(NamesIn(kept[0]),
            (std::vector<std::string>{"SPEISEN2.DAT", "speisen1.dat", "tafelino.pro", "tafelino.set"}));
  EXPECT_EQ(Bytes(kept[0] / "speisen1.dat"), "current one");
  EXPECT_EQ(Bytes(kept[0] / "SPEISEN2.DAT"), "current two");
  EXPECT_EQ(Bytes(kept[0] / "tafelino.set"), "current settings");
  EXPECT_EQ(Bytes(kept[0] / "tafelino.pro"), "current log");
  // TAFELINO.SET comes before TAFELINO.DRU because the order fits the names as the drive spells
  // them, TAFELINO.SET and tafelino.dru, with capitals first.
  EXPECT_EQ(Lines(5), (std::vector<std::string>{"SPEISEN1.DAT", "SPEISEN2.DAT", "TAFELINO.SET", "TAFELINO.DRU",
                                                "        4 Datei(en) kopiert"}));
  // Read as one text because the folder's path depends on the temporary directory and may run over
  // the end of a row.
  EXPECT_EQ(ScreenFrom(6), "Die bisherigen Daten liegen in " + kept[0].string());
}

// A rename into the data directory that fails after another was made.
class RenameRefused : public base::FileOperations {
 public:
  explicit RenameRefused(fs::path target) : target_(std::move(target)) {}
  int Rename(const char* from, const char* to) override {
    // Compares the path as it is spelled, so the target must be given just as the caller will form
    // it. The refusal holds for each rename onto that path, one that would put an old file back
    // included; other renames go through to the real operation.
    if (fs::path(to) != target_) return base::FileOperations::Rename(from, to);
    // The caller learns the cause from errno, as after a failed system call; the expected output
    // is built from the same EIO.
    errno = EIO;
    return -1;
  }

 private:
  fs::path target_;
};

TEST_F(HostRestoreTest, AFailureInTheMiddleLeavesTheDataDirectoryAsItWas) {
  testing_support::LargeWritesRefused fullDisk(kSmallMedium);
  RenameRefused refusedRename(source / "SPEISEN2.DAT");
  // The first case fails while copying, before anything in the data directory is replaced. In the
  // second all four names are listed before the error, so the copies were complete and the failure
  // falls among the renames.
  for (const auto& [what, operations, lines] : {
           std::tuple<const char*, base::FileOperations*, std::vector<std::string>>{
               "a copy that does not fit",
               &fullDisk,
               {"SPEISEN1.DAT", "SPEISEN2.DAT", "Fehler beim Schreiben von SPEISEN2.DAT", "  Ursache: Datenträger voll",
                "TAFELINO.SET", "TAFELINO.DRU", "        0 Datei(en) kopiert", "Die Daten sind unverändert.", ""}},
           std::tuple<const char*, base::FileOperations*, std::vector<std::string>>{
               "a rename after the first",
               &refusedRename,
               {"SPEISEN1.DAT", "SPEISEN2.DAT", "TAFELINO.SET", "TAFELINO.DRU",
                "Fehler beim Schreiben von SPEISEN2.DAT", "  Ursache: " + Utf8(base::FailureCause(EIO)),
                "        0 Datei(en) kopiert", "Die Daten sind unverändert.", ""}},
       }) {
    SCOPED_TRACE(what);
    // Written before the failing operations are installed, so the large file gets onto the drive
    // whole. It is there in both cases, but only the first has a limit that it exceeds.
    Put(drives.driveA / "Speisen2.dat", std::string(200000, '\x84'));
    pc.machine.console.ClearScreen();
    int status = 0;
    {
      // Installed for the restore alone: the block ends the replacement before the checks, which
      // is why status is declared outside it.
      const base::ScopedFileOperations failing(*operations);
      status = Restore();
    }

    EXPECT_NE(status, 0);
    EXPECT_EQ(Lines(9), lines);
    // Nothing is set up again between the cases, so the second one also relies on the first having
    // left the directory unchanged.
    EXPECT_EQ(NamesIn(source), currentNames) << "no kept folder, no temporary";
    // In the second case this file's turn comes before the refused rename, so its old content
    // shows that a step already made is undone.
    EXPECT_EQ(Bytes(source / "speisen1.dat"), "current one");
    EXPECT_EQ(Bytes(source / "SPEISEN2.DAT"), "current two");
    EXPECT_EQ(Bytes(source / "tafelino.set"), "current settings");
  }
}

TEST_F(HostRestoreTest, ADriveThatHoldsANameTwiceButForCaseRestoresNothing) {
  // The constructor has already put SPEISEN1.DAT there. Both would restore to the same file, and
  // nothing tells which is the right one, so the restore stops before it lists or copies anything.
  Put(drives.driveA / "speisen1.dat", "another one");

  EXPECT_NE(Restore(), 0);

  EXPECT_EQ(Lines(2), (std::vector<std::string>{"SPEISEN1.DAT steht zweimal auf dem Laufwerk", ""}));
  EXPECT_EQ(NamesIn(source), currentNames);
  EXPECT_EQ(Bytes(source / "speisen1.dat"), "current one");
}

TEST_F(HostCopyTest, NoMatchingFileIsAFailure) {
  PutSource("tafelino.set", "settings");

  EXPECT_NE(Run("/C copy speisen*.* A:"), 0);

  // The count line appears even when nothing matched, and the pattern is shown in capitals like
  // the file names.
  EXPECT_EQ(Lines(3),
            (std::vector<std::string>{"Datei nicht gefunden - SPEISEN*.*", "        0 Datei(en) kopiert", ""}));
  EXPECT_TRUE(NamesIn(drives.driveA).empty());
}

TEST_F(HostCopyTest, RefusesEveryOtherCommandAndEveryPatternWithAPath) {
  PutSource("speisen1.dat", "data");
  // The file that ../speisen*.* would reach if the path were followed; the empty drives at the end
  // show that it was not.
  Put(root.Path() / "speisen8.dat", "beside the source directory");
  for (const char* commandLine :
       {"", "/C", "/C del speisen*.* A:", "/C copy speisen*.* C:", "/C copy speisen*.* A", "/C copy speisen*.* A: B:",
        "copy speisen*.* A:", "/C copy speisen1.dat A:", "/C copy speisen*.txt A:", "/C copy ../speisen*.* A:",
        "/C copy ..\\speisen*.* A:", "/C copy /tmp/speisen*.* A:", "/C copy c:speisen*.* A:", "/C copy ..*.* A:"}) {
    SCOPED_TRACE(commandLine);
    pc.machine.console.ClearScreen();

    EXPECT_NE(Run(commandLine), 0);

    // One message answers all of these, whether the command, the drive, the pattern or the number
    // of arguments is wrong, and no file name or count follows it.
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
  // Keeps a variable that is not set (null) apart from one set to an empty text, since the test
  // needs both. Null has to be caught first, as a std::string cannot be made from it.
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
  // An empty variable counts like one that is not set, and each drive is decided for itself: with
  // /srv/a for A and an empty B, A is /srv/a and B falls back to /media/floppy1.
  for (const Case& c :
       {Case{nullptr, nullptr, "/media/floppy0", "/media/floppy1"}, Case{"/srv/a", "", "/srv/a", "/media/floppy1"},
        Case{"", "/srv/b", "/media/floppy0", "/srv/b"}}) {
    // Must be in place before the directories are read and lasts to the end of the loop's body, so
    // the next case starts from the environment as it was.
    const DriveVariables variables(c.driveA, c.driveB);
    const DriveDirectories drives = host_shell::DriveDirectoriesFromEnvironment();
    EXPECT_EQ(drives.driveA, c.expectedA);
    EXPECT_EQ(drives.driveB, c.expectedB);
  }
}

}  // namespace
