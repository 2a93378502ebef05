// The host's printer port: the status mapping of the lp drivers, spool
// files in a temporary directory, and character devices (/dev/full,
// /dev/null, a pseudo-terminal) standing in for a printer device.
#include "host_printers/host_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/scoped_environment.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using host_printers::BiosStatusFromLp;
using host_printers::LpDriver;
using host_printers::OpenHostPrinter;
using pc::PrinterPort;
using testing_support::TempDirectory;

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;

// TAFELINO_PRINTER for one test, put back as it was afterwards.
class PrinterVariable : public testing_support::ScopedEnvironmentVariable {
 public:
  explicit PrinterVariable(const std::optional<std::string>& value)
      : ScopedEnvironmentVariable("TAFELINO_PRINTER", value) {}
};

std::unique_ptr<pc::PrinterPort> PrinterAt(const fs::path& path) { return host_printers::OpenPrinterDevice(path); }

std::string AllByteValues() {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  return all;
}

std::vector<std::string> Entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  return names;
}

// The descriptors of this process open on the file.
std::vector<int> DescriptorsOn(const fs::path& file) {
  const fs::path target = fs::canonical(file);
  std::vector<int> fds;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) == target) fds.push_back(std::stoi(entry.path().filename().string()));
  }
  return fds;
}

int OpenFlags(int fd) {
  std::ifstream file("/proc/self/fdinfo/" + std::to_string(fd));
  const std::string info((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t at = info.find("flags:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6), nullptr, 8);
}

TEST(BiosStatusFromLp, ParallelPortStatusRegister) {
  struct Case {
    int raw;
    std::uint8_t bios;
  };
  // Bit 7 not busy, 6 acknowledge (inverted), 5 paper out, 4 selected,
  // 3 error (inverted); bits 0..2 are not status lines.
  for (const Case c : {Case{0xD8, 144}, Case{0xDF, 144}, Case{0x58, 16}, Case{0x7F, 48}, Case{0x78, 48}, Case{0x60, 40},
                       Case{0x40, 8}, Case{0x80, 200}, Case{0x00, 72}, Case{0xFF, 0xB0}, Case{0x98, 0xD0}}) {
    EXPECT_EQ(BiosStatusFromLp(LpDriver::kParallel, c.raw), c.bios) << "raw " << c.raw;
  }
}

TEST(BiosStatusFromLp, UsbPrinterPortStatus) {
  struct Case {
    int raw;
    std::uint8_t bios;
  };
  // Bit 5 paper empty, 4 selected, 3 not error; USB has no busy line.
  for (const Case c : {Case{0x18, 144}, Case{0x1F, 144}, Case{0xD8, 144}, Case{0x00, 0x88}, Case{0x10, 0x98},
                       Case{0x08, 0x80}, Case{0x38, 0xB0}, Case{0x30, 0xB8}, Case{0xFF, 0xB0}}) {
    EXPECT_EQ(BiosStatusFromLp(LpDriver::kUsb, c.raw), c.bios) << "raw " << c.raw;
  }
}

TEST(HostPrinter, UnsetOrEmptyVariableMeansLpt1PrnInTheDataDirectory) {
  for (const std::optional<std::string>& value : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    TempDirectory dir;
    std::unique_ptr<pc::PrinterPort> printer;
    {
      const PrinterVariable variable(value);
      printer = OpenHostPrinter(dir.Path());
    }
    EXPECT_TRUE(Entries(dir.Path()).empty()) << "nothing before the first byte";
    EXPECT_EQ(printer->Status(), kReady);
    EXPECT_TRUE(Entries(dir.Path()).empty()) << "asking the status creates nothing";
    EXPECT_TRUE(printer->Write("A"));
    EXPECT_TRUE(printer->Flush());
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"lpt1.prn"});
    EXPECT_EQ(dir.Read("lpt1.prn"), "A");
  }
}

TEST(HostPrinter, OnlyADeviceFeedsPaper) {
  TempDirectory dir;
  EXPECT_FALSE(PrinterAt(dir / "lpt1.prn")->FeedsPaper());
  EXPECT_TRUE(PrinterAt("/dev/null")->FeedsPaper());
  EXPECT_TRUE(PrinterAt("/dev/usb/lp9")->FeedsPaper());  // not plugged in
  const PrinterVariable variable((dir / "drucker.prn").string());
  EXPECT_FALSE(OpenHostPrinter(dir.Path())->FeedsPaper());
}

TEST(HostPrinter, TheVariableNamesTheFile) {
  TempDirectory dir;
  TempDirectory data;
  std::unique_ptr<pc::PrinterPort> printer;
  {
    const PrinterVariable variable((dir / "drucker.txt").string());
    printer = OpenHostPrinter(data.Path());
  }
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_FALSE(dir.Exists("drucker.txt"));
  EXPECT_TRUE(printer->Write("abc"));
  EXPECT_TRUE(printer->Flush());
  EXPECT_EQ(dir.Read("drucker.txt"), "abc");
  EXPECT_TRUE(Entries(data.Path()).empty());
}

TEST(HostPrinter, EveryByteValueReachesTheFileUnchangedAndIsAppended) {
  TempDirectory dir;
  dir.Write("lpt1.prn", "vorher\r\n");
  const auto printer = PrinterAt(dir / "lpt1.prn");
  const std::string all = AllByteValues();
  EXPECT_TRUE(printer->Write(all));
  for (const char byte : all) EXPECT_TRUE(printer->Write(std::string_view(&byte, 1)));
  EXPECT_EQ(dir.Read("lpt1.prn"), "vorher\r\n" + all + all);
}

TEST(HostPrinter, AnEmptyWriteCreatesNothing) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write(""));
  EXPECT_FALSE(dir.Exists("lpt1.prn"));
}

TEST(HostPrinter, AFileThatCannotBeWrittenReads48AndRefusesBytes) {
  TempDirectory dir;
  fs::create_directory(dir / "ein-verzeichnis");
  for (const fs::path& path : {dir / "fehlt" / "lpt1.prn", dir / "ein-verzeichnis"}) {
    SCOPED_TRACE(path.string());
    const auto printer = PrinterAt(path);
    EXPECT_EQ(printer->Status(), kNoPrinter);
    EXPECT_FALSE(printer->Write("x"));
    EXPECT_EQ(printer->Status(), kNoPrinter);
  }
  EXPECT_FALSE(dir.Exists("fehlt"));
  EXPECT_TRUE(Entries(dir / "ein-verzeichnis").empty());
}

// The bytes refused while the directory was missing wait for it.
TEST(HostPrinter, ADirectoryThatAppearsMakesThePrinterReady) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "spool" / "lpt1.prn");
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_FALSE(printer->Write("zuerst "));
  EXPECT_TRUE(printer->HoldsRefusedBytes());
  fs::create_directory(dir / "spool");
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_TRUE(printer->Write("da"));
  EXPECT_EQ(dir.Read("spool/lpt1.prn"), "zuerst da");
}
using testing_support::FileSizeLimit;

// A full disk takes part of a write: the rest waits in the port, in front
// of later bytes, and goes out once there is room; nothing is written twice
// and nothing is lost.
TEST(HostPrinter, AFileWhoseWriteFailedKeepsTheRestAndReads48UntilItTakesIt) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write("abc"));
  {
    const FileSizeLimit full(8);                 // as a full disk would
    EXPECT_FALSE(printer->Write("0123456789"));  // a short write: five bytes taken
    EXPECT_TRUE(printer->HoldsRefusedBytes());
    EXPECT_EQ(printer->Status(), kNoPrinter);
    EXPECT_FALSE(printer->Write("x"));  // EFBIG
    EXPECT_EQ(printer->Status(), kNoPrinter);
    EXPECT_FALSE(printer->Flush());
    EXPECT_EQ(dir.Read("lpt1.prn"), "abc01234");
  }
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_FALSE(printer->HoldsRefusedBytes());
  EXPECT_TRUE(printer->Write("yz"));
  EXPECT_EQ(dir.Read("lpt1.prn"), "abc0123456789xyz");
}

TEST(HostPrinter, AnAbandonedPrintoutDropsWhatTheFileRefused) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  {
    const FileSizeLimit full(4);
    EXPECT_FALSE(printer->Write("verloren"));
    printer->AbandonPrintout();
    EXPECT_FALSE(printer->HoldsRefusedBytes());
  }
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(printer->Write(" neu"));
  EXPECT_EQ(dir.Read("lpt1.prn"), "verl neu");
}

// Asked before each item of a list, a file's room is found once after each
// write and at the start of each printout: a disk that fills up meanwhile
// is found by the next write, whose bytes the port keeps.
TEST(HostPrinter, AFilesRoomIsFoundAfterEachWriteAndAtEachPrintout) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write("abc"));
  EXPECT_EQ(printer->Status(), kReady);
  const FileSizeLimit full(3);
  EXPECT_EQ(printer->Status(), kReady) << "nothing written since";
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(printer->Status(), kNoPrinter) << "a new printout";
  EXPECT_FALSE(printer->StatusFollowsTheBytes());
}

TEST(HostPrinter, TheFileIsOpenedOnceKeptOpenAndNotInherited) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write("eins"));
  const std::vector<int> fds = DescriptorsOn(dir / "lpt1.prn");
  ASSERT_EQ(fds.size(), 1U);
  EXPECT_NE(OpenFlags(fds[0]) & O_CLOEXEC, 0);
  // Moved away between two writes, the open file still takes the bytes.
  fs::rename(dir / "lpt1.prn", dir / "weg.prn");
  EXPECT_TRUE(printer->Write("zwei"));
  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_EQ(DescriptorsOn(dir / "weg.prn"), fds);
  EXPECT_EQ(dir.Read("weg.prn"), "einszwei");
  EXPECT_FALSE(dir.Exists("lpt1.prn"));
}

TEST(HostPrinter, ADeletedSpoolFileIsMadeAnewByTheNextByte) {
  TempDirectory dir;
  const auto printer = PrinterAt(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write("alt"));
  fs::remove(dir / "lpt1.prn");
  EXPECT_TRUE(printer->Write("neu"));
  EXPECT_EQ(dir.Read("lpt1.prn"), "neu");
}

TEST(HostPrinterDevice, ADeviceWithoutTheLpStatusReads48) {
  // /dev/full refuses every byte (ENOSPC); /dev/null takes them; neither
  // answers LPGETSTATUS.
  const auto full = PrinterAt("/dev/full");
  EXPECT_EQ(full->Status(), kNoPrinter);
  EXPECT_TRUE(full->StatusFollowsTheBytes());
  EXPECT_FALSE(full->Write("x"));
  EXPECT_TRUE(full->HoldsRefusedBytes());
  EXPECT_EQ(full->Status(), kNoPrinter);
  const auto null = PrinterAt("/dev/null");
  EXPECT_EQ(null->Status(), kNoPrinter);
  EXPECT_TRUE(null->Write(AllByteValues()));
}

TEST(HostPrinterDevice, AMissingDeviceReads48AndIsNeverCreated) {
  for (const char* path : {"/dev/tafelino-test-lp9", "/dev/usb/tafelino-test-lp9"}) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(fs::exists(path));
    const auto printer = PrinterAt(path);
    EXPECT_EQ(printer->Status(), kNoPrinter);
    EXPECT_FALSE(printer->Write("x"));
    EXPECT_FALSE(fs::exists(path));
  }
}

// A pseudo-terminal in raw mode: its terminal side is a character device
// that passes bytes unchanged, read back on the controlling side.
class RawPseudoTerminal {
 public:
  RawPseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    name_ = ::ptsname(master_);
    slave_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    if (slave_ < 0 || ::tcgetattr(slave_, &modes) != 0) return;
    ::cfmakeraw(&modes);
    ::tcsetattr(slave_, TCSANOW, &modes);
  }
  ~RawPseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  RawPseudoTerminal(const RawPseudoTerminal&) = delete;
  RawPseudoTerminal& operator=(const RawPseudoTerminal&) = delete;

  bool Ready() const { return slave_ >= 0; }
  const std::string& DevicePath() const { return name_; }

  // Up to count bytes, waiting at most a second for each piece.
  std::string Read(std::size_t count) {
    std::string bytes;
    char buffer[512];
    pollfd poller{master_, POLLIN, 0};
    while (bytes.size() < count && ::poll(&poller, 1, 1000) > 0) {
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string name_;
};

TEST(HostPrinterDevice, EveryByteValueReachesTheDeviceUnchanged) {
  RawPseudoTerminal terminal;
  if (!terminal.Ready()) GTEST_SKIP() << "no pseudo-terminal";
  const auto printer = PrinterAt(terminal.DevicePath());
  EXPECT_EQ(printer->Status(), kNoPrinter);  // a terminal has no LPGETSTATUS
  const std::string all = AllByteValues();
  EXPECT_TRUE(printer->Write(all));
  EXPECT_TRUE(printer->Write(all));
  EXPECT_EQ(terminal.Read(2 * all.size()), all + all);
}

}  // namespace
