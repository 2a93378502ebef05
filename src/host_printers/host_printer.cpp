#include "host_printers/host_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_operations.h"
#include "host_printers/buffered_printer.h"
#include "host_printers/printer_file_check.h"
#include "host_printers/tcp_printer.h"

namespace host_printers {

namespace {

constexpr unsigned kUsbMajor = 180;  // usblp's character devices

static_assert(BiosStatusFromLp(LpDriver::kParallel, 0xD8) == pc::kReadyStatus);
static_assert(BiosStatusFromLp(LpDriver::kParallel, 0x7F) == pc::kNoPrinterStatus);  // nothing on the port
static_assert(BiosStatusFromLp(LpDriver::kUsb, 0x18) == pc::kReadyStatus);

enum class Target { kFile, kParallelDevice, kUsbDevice };

bool Under(const std::filesystem::path& path, std::string_view directory) {
  return path.lexically_normal().native().starts_with(directory);
}

// A character device is a printer device; so is a path under /dev/ that is
// missing (a USB printer not plugged in), which is never created as a file.
Target Classify(const std::filesystem::path& path) {
  const bool underUsb = Under(path, "/dev/usb/");
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISCHR(info.st_mode)) return Target::kFile;
    return underUsb || ::major(info.st_rdev) == kUsbMajor ? Target::kUsbDevice : Target::kParallelDevice;
  }
  if (underUsb) return Target::kUsbDevice;
  return Under(path, "/dev/") ? Target::kParallelDevice : Target::kFile;
}

// Room for one more byte: free blocks on the file system (root may use the
// reserved ones) and the file below the process's file size limit. A file
// system that reports no block counts at all is taken to have room.
bool HasRoom(const struct statvfs& fileSystem, off_t fileSize) {
  static const bool kRoot = ::geteuid() == 0;
  const auto freeBlocks = kRoot ? fileSystem.f_bfree : fileSystem.f_bavail;
  if (fileSystem.f_blocks != 0 && freeBlocks == 0) return false;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(fileSize) >= limit.rlim_cur) {
    return false;
  }
  return true;
}

// What the first byte would find, without creating anything: an existing
// file that may be written, or a directory in which it may be created.
bool FileCanBeWritten(const std::filesystem::path& path) {
  struct stat info {};
  struct statvfs fileSystem {};
  if (::stat(path.c_str(), &info) == 0) {
    return !S_ISDIR(info.st_mode) && ::access(path.c_str(), W_OK) == 0 && ::statvfs(path.c_str(), &fileSystem) == 0 &&
           HasRoom(fileSystem, info.st_size);
  }
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(directory.c_str(), W_OK | X_OK) == 0 && ::statvfs(directory.c_str(), &fileSystem) == 0 &&
         HasRoom(fileSystem, 0);
}

class HostPrinter : public pc::PrinterPort {
 public:
  explicit HostPrinter(std::filesystem::path path) : path_(std::move(path)) {}
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;
  ~HostPrinter() override { Close(); }

  // After what an earlier refusal left.
  bool Write(std::string_view bytes) override {
    if (held_.empty()) return Send(bytes);
    held_.append(bytes);
    return SendHeld();
  }

  bool Flush() override { return SendHeld(); }

  bool EndPrintout() override {
    roomKnown_ = false;  // the next printout asks anew
    return SendHeld();
  }

  bool HoldsRefusedBytes() const override { return !held_.empty(); }
  void AbandonPrintout() override { held_.clear(); }
  bool StatusFollowsTheBytes() const override { return Kind() != Target::kFile; }
  bool FeedsPaper() const override { return Kind() != Target::kFile; }

  // A file's room is asked for once after each write and at the start of
  // each printout, not at every query: a list asks before each of its
  // items.
  std::uint8_t Status() override {
    if (!SendHeld()) return RefusedStatus();
    if (Kind() == Target::kFile) {
      if (!roomKnown_) roomKnown_ = fd_ < 0 ? FileCanBeWritten(path_) : OpenFileHasRoom();
      return roomKnown_ ? pc::kReadyStatus : pc::kNoPrinterStatus;
    }
    return DeviceStatus();
  }

 private:
  // One write(2) for the bytes. A short count or an error is a refusal: the
  // lp drivers and files take everything unless the printer or the disk
  // fails, and the one signal that interrupts a write without a restart is
  // a termination, which must not be waited out on a printer that is off.
  // What the device did not take is held.
  bool Send(std::string_view bytes) {
    if (bytes.empty()) return true;
    roomKnown_ = false;
    if (fd_ >= 0 && target_ == Target::kFile && Unlinked()) Close();
    const ssize_t written = Open() ? base::ActiveFileOperations().Write(fd_, bytes.data(), bytes.size()) : -1;
    if (written == static_cast<ssize_t>(bytes.size())) return true;
    held_.assign(bytes.substr(written > 0 ? static_cast<std::size_t>(written) : 0));
    Close();
    return false;
  }

  bool SendHeld() {
    if (held_.empty()) return true;
    const std::string bytes = std::exchange(held_, {});
    return Send(bytes);
  }

  // The status while the device refuses the bytes it holds: its own when
  // that tells what is wrong, otherwise "no printer".
  std::uint8_t RefusedStatus() {
    if (Kind() == Target::kFile) return pc::kNoPrinterStatus;
    const std::uint8_t status = DeviceStatus();
    return status == pc::kReadyStatus ? pc::kNoPrinterStatus : status;
  }

  std::uint8_t DeviceStatus() {
    if (!Open()) return pc::kNoPrinterStatus;
    int raw = 0;
    if (::ioctl(fd_, LPGETSTATUS, &raw) != 0) {
      Close();  // an unplugged USB printer leaves a dead descriptor behind
      return pc::kNoPrinterStatus;
    }
    return BiosStatusFromLp(target_ == Target::kUsbDevice ? LpDriver::kUsb : LpDriver::kParallel, raw);
  }

  // What the path is, as last found: found anew at every open.
  Target Kind() const {
    if (!target_) target_ = Classify(path_);
    return *target_;
  }

  // O_NONBLOCK only for the open itself: it passes the lp driver's
  // abort-on-open check, so that the status ioctl reports what is wrong,
  // and a FIFO without a reader; the writes then block as usual.
  bool Open() {
    if (fd_ >= 0) return true;
    target_ = Classify(path_);
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (target_ == Target::kFile) flags |= O_CREAT | O_APPEND;
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ < 0) return false;
    const int status = ::fcntl(fd_, F_GETFL);
    if (status < 0 || ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0 || IsBlockDevice()) {
      Close();
      return false;
    }
    return true;
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    roomKnown_ = false;
  }

  // A disk put where the path leads after the start: it would be written
  // from its first byte, whatever O_APPEND says.
  bool IsBlockDevice() const {
    struct stat info {};
    return ::fstat(fd_, &info) != 0 || S_ISBLK(info.st_mode);
  }

  // The spool file was deleted under us: bytes written now would be lost.
  bool Unlinked() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && info.st_nlink == 0;
  }

  bool OpenFileHasRoom() const {
    struct stat info {};
    struct statvfs fileSystem {};
    return ::fstat(fd_, &info) == 0 && ::fstatvfs(fd_, &fileSystem) == 0 && HasRoom(fileSystem, info.st_size);
  }

  std::filesystem::path path_;
  mutable std::optional<Target> target_;
  int fd_ = -1;
  bool roomKnown_ = false;  // a file's room was found since its last write
  std::string held_;        // what the device refused, from where it stopped
};

std::unique_ptr<pc::PrinterPort> OpenDestination(const PrinterDestination& destination,
                                                 LibraryPrinterOpener openLibraryPrinter) {
  using Kind = PrinterDestination::Kind;
  switch (destination.kind) {
    case Kind::kDevice:
      return OpenPrinterDevice(destination.target);
    case Kind::kTcp:
      return OpenTcpPrinter(destination.target, destination.port);
    case Kind::kCups:
    case Kind::kCupsRaw:
    case Kind::kCupsPdf:
    case Kind::kPdf:
      break;
  }
  return openLibraryPrinter(destination);
}

}  // namespace

std::unique_ptr<pc::PrinterPort> OpenHostPrinter(const std::filesystem::path& dataDirectory,
                                                 LibraryPrinterOpener openLibraryPrinter) {
  const char* configured = std::getenv("TAFELINO_PRINTER");
  const PrinterDestination destination =
      ParsePrinterDestination(configured != nullptr ? configured : "", dataDirectory);
  if (destination.kind == PrinterDestination::Kind::kDevice) CheckPrinterFile(destination.target, dataDirectory);
  return std::make_unique<BufferedPrinterPort>(OpenDestination(destination, openLibraryPrinter));
}

std::unique_ptr<pc::PrinterPort> OpenPrinterDevice(const std::filesystem::path& path) {
  return std::make_unique<HostPrinter>(path);
}

}  // namespace host_printers
