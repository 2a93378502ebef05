// The paths a printer device or spool file may not have: the data files of
// the data directory however they are reached, block devices, directories
// and sockets; in a temporary directory that holds a data directory and
// another one beside it.
#include "host_printers/printer_file_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host_printers::CheckPrinterFile;

// The end of the message, from the colon after the path on; the test puts the variable's name and
// the path before it.
constexpr const char* kDataFileRefusal =
    ": a data file of the data directory (speisen*, tafelino*), expected a printer device or a file of its own";

// What CheckPrinterFile says of the path: nothing when it takes it.
std::optional<std::string> RefusalOf(const fs::path& path, const fs::path& dataDirectory) {
  // Only invalid_argument counts as a refusal. Any other exception, such as a file system error,
  // passes through and fails the test instead of being mistaken for one.
  try {
    CheckPrinterFile(path, dataDirectory);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return std::nullopt;
}

// The data directory "daten" with its files, and "anders" beside it.
class PrinterFileCheckTest : public ::testing::Test {
 protected:
  // The directories have to exist before the files are written into them. speisen2.dat and
  // lpt1.prn are left out: some cases need a data file's name that is not there yet, and the test
  // checks that lpt1.prn stays absent.
  PrinterFileCheckTest() {
    fs::create_directory(data);
    fs::create_directory(other);
    for (const char* name : {"speisen1.dat", "speisen3.dat", "tafelino.set"})
      root.Write(std::string("daten/") + name, "");
  }

  // Declared before the two paths, which are built from it; members are initialized in the order
  // of their declaration.
  testing_support::TempDirectory root;
  const fs::path data = root / "daten";
  const fs::path other = root / "anders";
};

// The path is a function because the directories exist only once the fixture is constructed, long
// after the table of cases has been set up.
struct PathCase {
  const char* name;
  // Builds what the case needs and gives the printer's path.
  std::function<fs::path(const fs::path& data, const fs::path& other)> path;
  bool refused;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class PrinterFileDataFileTest : public PrinterFileCheckTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PrinterFileDataFileTest, RefusesEveryWayIntoADataFile) {
  // Runs first, as it creates the links and files that the check is to look at.
  const fs::path path = GetParam().path(data, other);
  const std::optional<std::string> refusal = RefusalOf(path, data);
  if (GetParam().refused) {
    // The message names the path as it was given, not the file it leads to: for a chain of links
    // it shows the first link.
    EXPECT_EQ(refusal, "TAFELINO_PRINTER=" + path.string() + kDataFileRefusal);
  } else {
    EXPECT_EQ(refusal, std::nullopt);
  }
  EXPECT_FALSE(fs::exists(data / "lpt1.prn"));  // nothing is created
}

// A path is refused for the file it reaches. Neither the place alone (lpt1.prn in the data
// directory) nor the name alone (speisen1.dat in another directory) is enough. Names count in any
// case of letters and also for files that do not exist yet, as Tafelino.neu shows.
INSTANTIATE_TEST_SUITE_P(
    Paths, PrinterFileDataFileTest,
    ::testing::Values(
        PathCase{"ByItsName", [](auto& data, auto&) { return data / "speisen3.dat"; }, true},
        PathCase{"InAnotherCase", [](auto& data, auto&) { return data / "SPEISEN3.DAT"; }, true},
        PathCase{"ANewFileWithADataFilesName", [](auto& data, auto&) { return data / "Tafelino.neu"; }, true},
        PathCase{"ThroughDotDot", [](auto&, auto& other) { return other / ".." / "daten" / "speisen1.dat"; }, true},
        PathCase{"ThroughASymbolicLink",
                 [](auto&, auto& other) {
                   // A relative target is read from the link's own directory, here anders, so it
                   // leads to daten/speisen1.dat whatever the working directory is.
                   fs::create_symlink("../daten/speisen1.dat", other / "drucker");
                   return other / "drucker";
                 },
                 true},
        PathCase{"ThroughALinkToADataFileNotYetThere",
                 [](auto& data, auto& other) {
                   // The target does not exist, so the link dangles. Writing through it would
                   // create the data file, so the check has to read the link itself, not just ask
                   // whether the path exists.
                   fs::create_symlink(data / "speisen2.dat", other / "neu");
                   return other / "neu";
                 },
                 true},
        PathCase{"ThroughTwoLinks",
                 [](auto& data, auto& other) {
                   fs::create_symlink(data / "tafelino.set", other / "b");
                   // The chain is a, then b, then tafelino.set. Following a single step would end
                   // at anders/b, whose name and directory are both harmless.
                   fs::create_symlink("b", other / "a");
                   return other / "a";
                 },
                 true},
        PathCase{"ThroughAHardLink",
                 [](auto& data, auto& other) {
                   // A hard link has no target to follow. Only the identity of the file, shared by
                   // both names, shows that kopie is speisen1.dat.
                   fs::create_hard_link(data / "speisen1.dat", other / "kopie");
                   return other / "kopie";
                 },
                 true},
        // Data files may be links into another directory.
        PathCase{"TheFileADataFileLinksTo",
                 [](auto& data, auto& other) {
                   std::ofstream(other / "karten.dat") << "die Karten";
                   // The name has to be free first, since create_symlink fails on an existing one.
                   // Afterwards karten.dat has neither a data file's name nor its directory; only
                   // the link in daten makes it one.
                   fs::remove(data / "speisen3.dat");
                   fs::create_symlink(other / "karten.dat", data / "speisen3.dat");
                   return other / "karten.dat";
                 },
                 true},
        PathCase{"InTheDataDirectoryThroughALink",
                 [](auto& data, auto& other) {
                   // Here the link is the directory, and speisen2.dat behind it does not exist:
                   // the parent has to be resolved even when the file cannot be.
                   fs::create_directory_symlink(data, other / "verweis");
                   return other / "verweis" / "speisen2.dat";
                 },
                 true},
        PathCase{"TheSpoolFileInTheDataDirectory", [](auto& data, auto&) { return data / "lpt1.prn"; }, false},
        PathCase{"ADataFilesNameInAnotherDirectory",
                 [](auto&, auto& other) {
                   std::ofstream(other / "speisen1.dat") << "eine Kopie";
                   return other / "speisen1.dat";
                 },
                 false},
        PathCase{"ALinkToAnotherFile",
                 [](auto&, auto& other) {
                   // Another dangling link, as druck.prn is not created; a missing target alone is
                   // no reason to refuse.
                   fs::create_symlink("druck.prn", other / "drucker");
                   return other / "drucker";
                 },
                 false},
        PathCase{"AFileInADirectoryNotThere", [](auto&, auto& other) { return other / "fehlt" / "druck.prn"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The path's kind, as the file system tells it.
struct KindCase {
  const char* name;
  std::function<fs::path(const fs::path& other)> path;
  // The text expected after the path and its colon.
  std::optional<std::string> whatItIs;  // nothing: taken
};

// The data directory is passed to the check but not to the cases, which build everything in the
// other directory so that no data file rule can interfere.
class PrinterFileKindTest : public PrinterFileCheckTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrinterFileKindTest, TakesDevicesFilesAndFifosOnly) {
  const fs::path path = GetParam().path(other);
  const std::optional<std::string> refusal = RefusalOf(path, data);
  if (GetParam().whatItIs) {
    EXPECT_EQ(refusal, "TAFELINO_PRINTER=" + path.string() + ": " + *GetParam().whatItIs);
  } else {
    EXPECT_EQ(refusal, std::nullopt);
  }
}

// A socket bound in the directory; its descriptor is not needed.
fs::path BoundSocket(const fs::path& directory) {
  const fs::path path = directory / "sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and one byte is held back, so the path stays terminated. sun_path is
  // short, about a hundred bytes; a longer path would be cut and the socket bound under another
  // name.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Binding is what creates the socket's entry in the directory. Closing the descriptor does not
  // remove it, so the path still names a socket when the check looks at it.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
  ::close(fd);
  return path;
}

// A link to a directory must be refused in the same words as the directory, so the kind is that of
// the link's target.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrinterFileKindTest,
    ::testing::Values(KindCase{"ADirectory", [](auto& other) { return other; },
                               "a directory, expected a printer device or a file (pdf:DIRECTORY for PDF files in it)"},
                      KindCase{"ALinkToADirectory",
                               [](auto& other) {
                                 fs::create_directory_symlink(other, other / "ordner");
                                 return other / "ordner";
                               },
                               "a directory, expected a printer device or a file (pdf:DIRECTORY for PDF files in it)"},
                      KindCase{"ASocket", BoundSocket, "a socket, expected a printer device or a file"},
                      KindCase{"ACharacterDevice", [](auto&) { return fs::path("/dev/null"); }, std::nullopt},
                      KindCase{"AFifo",
                               [](auto& other) {
                                 // Nobody reads from this FIFO, so a check that opened it for
                                 // writing in the ordinary way would block the test.
                                 EXPECT_EQ(::mkfifo((other / "fifo").c_str(), 0600), 0);
                                 return other / "fifo";
                               },
                               std::nullopt},
                      KindCase{"AFile",
                               [](auto& other) {
                                 std::ofstream(other / "druck.prn") << "alt";
                                 return other / "druck.prn";
                               },
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk or partition would be overwritten from its first byte. Only looked
// at: whichever block device /dev has.
TEST_F(PrinterFileCheckTest, ABlockDeviceIsRefused) {
  std::optional<fs::path> disk;
  std::error_code error;
  // With the error code, a /dev that cannot be opened gives an empty range instead of an
  // exception, and the test is then skipped.
  for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error)) {
    if (entry.is_block_file(error)) {
      disk = entry.path();
      break;
    }
  }
  // Containers often have no block device. The skip also returns from the test, so disk holds a
  // path below.
  if (!disk) GTEST_SKIP() << "no block device in /dev";
  EXPECT_EQ(RefusalOf(*disk, data),
            "TAFELINO_PRINTER=" + disk->string() + ": a block device (a disk), expected a printer device or a file");
}

}  // namespace
