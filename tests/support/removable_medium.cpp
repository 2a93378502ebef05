/*
 * Mounts a tmpfs of the given size over a temporary directory and remembers whether that worked,
 * so that only a successful mount is undone.
 */
#include "support/removable_medium.h"

#include <sys/mount.h>

#include <cerrno>
#include <string>

namespace testing_support {

RemovableMedium::RemovableMedium(std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  mounted_ = ::mount("tafelino-test", directory_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

RemovableMedium::~RemovableMedium() {
  // MNT_DETACH lets the unmount succeed even while a file there is still open.
  if (mounted_) ::umount2(directory_.Path().c_str(), MNT_DETACH);
}

ssize_t LargeWritesRefused::Write(int fd, const void* data, std::size_t size) {
  if (size <= room_) return base::FileOperations::Write(fd, data, size);
  errno = ENOSPC;
  return -1;
}

}  // namespace testing_support
