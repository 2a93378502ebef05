/*
 * Appends printed bytes to a file and derives the printer status from whether that file can be
 * written. Write opens the file on demand and keeps the descriptor until destruction; before that,
 * Status goes by permissions alone.
 */
#include "platform/host_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;

// A spool file: bytes are appended; ready while it can be written.
class SpoolFile : public PrinterPort {
 public:
  explicit SpoolFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~SpoolFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Write(std::string_view bytes) override {
    if (!Open()) return false;
    // write may take only part: if 60 of 100 bytes went out, the loop goes on with the last 40.
    // After false, earlier bytes may already be in the file.
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // Asking creates nothing: the file is made by the first byte printed.
  std::uint8_t Status() override { return fd_ >= 0 || CanBeWritten() ? kReady : kNoPrinter; }

 private:
  bool Open() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return fd_ >= 0;
  }

  bool CanBeWritten() const {
    // An existing file needs write permission itself; a missing one needs a directory that allows
    // new entries, "." for a bare name.
    if (::access(path_.c_str(), F_OK) == 0) return ::access(path_.c_str(), W_OK) == 0;
    const std::filesystem::path directory = path_.has_parent_path() ? path_.parent_path() : ".";
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
  }

  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterPort> OpenHostPrinter(const std::filesystem::path& dataDirectory) {
  const char* configured = std::getenv("TAFELINO_PRINTER");
  if (configured != nullptr && *configured != '\0') return std::make_unique<SpoolFile>(configured);
  return std::make_unique<SpoolFile>(dataDirectory / "lpt1.prn");
}

}  // namespace platform
