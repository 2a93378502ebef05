/*
 * Writes a file under a temporary name and gives it its final name only after its bytes are
 * synced. The constructor creates the temporary file, Write adds to it and keeps the first error,
 * and MoveTo throws that error or syncs, closes and renames. All writes must come before MoveTo,
 * which closes the descriptor. The destructor removes the temporary file unless placed_ is set.
 */
#include "platform/printers/pdf/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace platform::pdf {

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// ".ausdruck-PID-N.tmp": hidden, and never taken for a finished printout.
std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  return ".ausdruck-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(errno, directory.string());
  const int synced = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (synced != 0) Fail(error, directory.string());
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path directory) : directory_(std::move(directory)) {
  for (;;) {
    temporary_ = directory_ / TemporaryName();
    // O_EXCL refuses a name already in use, such as one left by an earlier process with the same
    // PID; the loop then takes the next counter value.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    if (errno != EEXIST) Fail(errno, temporary_.string());
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_) ::unlink(temporary_.c_str());
}

bool AtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty() && writeError_ == 0) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO is recorded to end the loop and report a
      // failure.
      writeError_ = written < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return writeError_ == 0;
}

bool AtomicFile::MoveTo(const std::string& name, Existing existing) {
  if (writeError_ != 0) Fail(writeError_, temporary_.string());
  // Skipped when MoveTo is called again with another name after returning false: the file is
  // already synced and closed.
  if (fd_ >= 0) {
    if (::fsync(fd_) != 0) Fail(errno, temporary_.string());
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail(errno, temporary_.string());
  }
  const std::filesystem::path target = directory_ / name;
  const unsigned flags = existing == Existing::kKeep ? RENAME_NOREPLACE : 0;
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target.c_str(), flags) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EINVAL || existing != Existing::kKeep) Fail(errno, target.string());
    // A file system without RENAME_NOREPLACE: a hard link fails just as well
    // on a name that is taken.
    if (::link(temporary_.c_str(), target.c_str()) != 0) {
      if (errno == EEXIST) return false;
      Fail(errno, target.string());
    }
    ::unlink(temporary_.c_str());
  }
  // Set before the directory sync: if that throws, the file already has its final name and the
  // destructor has nothing to remove.
  placed_ = true;
  SyncDirectory(directory_);
  return true;
}

}  // namespace platform::pdf
