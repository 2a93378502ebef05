#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace app {

InstanceLock::InstanceLock(const std::filesystem::path& directory) {
  // Without the lock two programs could write the same files: whatever
  // keeps it from being taken refuses the start.
  fd_ = base::UniqueFd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd_.Valid()) {
    error_ = errno;
    return;
  }
  int result;
  do {
    result = ::flock(fd_.Get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
  if (!held_ && errno != EWOULDBLOCK) error_ = errno;
}

}  // namespace app
