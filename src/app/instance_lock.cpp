#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/data_file_names.h"

namespace app {

namespace {

// Enough for any race with programs that end and remove the file meanwhile.
constexpr int kAttempts = 8;

// The lock file, never through a link: one planted in the directory would
// let its owner choose which file the program opens for writing.
base::UniqueFd OpenLockFile(const std::filesystem::path& path) {
  return base::UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& directory) : path_(directory / store::kLockFileName) {
  // Without the lock two programs could write the same files: whatever
  // keeps it from being taken refuses the start.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (TryLock()) return;
  }
  error_ = EAGAIN;
}

bool InstanceLock::TryLock() {
  fd_ = OpenLockFile(path_);
  if (!fd_.Valid()) {
    error_ = errno;
    return true;
  }
  // An open file description's write lock: it needs the file open for
  // writing, and ends with the descriptor, also when the process is killed.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int result;
  do {
    result = ::fcntl(fd_.Get(), F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    if (errno != EAGAIN && errno != EACCES) error_ = errno;
    fd_ = base::UniqueFd();
    return true;
  }
  // Locked: the file must still be the one under the name, not one that a
  // program ending meanwhile removed.
  struct stat locked {};
  struct stat named {};
  if (::fstat(fd_.Get(), &locked) == 0 && ::lstat(path_.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
      locked.st_ino == named.st_ino) {
    held_ = true;
    return true;
  }
  fd_ = base::UniqueFd();
  return false;
}

InstanceLock::~InstanceLock() {
  // Removed while it is held, so that no program takes the file that is
  // going; the next one makes it anew.
  if (held_) ::unlink(path_.c_str());
}

}  // namespace app
