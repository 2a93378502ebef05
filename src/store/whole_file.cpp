#include "store/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/unique_fd.h"
#include "store/run_time_error.h"

namespace store {

namespace {

[[noreturn]] void FailRead(const std::string& name) { ThrowSystemError(RunTimeError::kDiskRead, name); }

}  // namespace

FileBytes::FileBytes(std::size_t capacity)
    : bytes_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}

std::optional<FileBytes> ReadFileIfPresent(const std::string& path, const std::string& name) {
  const base::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) return std::nullopt;
    FailRead(name);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) FailRead(name);
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    FailRead(name);
  }
  // Up to the size the file has now: one read, and no second one to find
  // the end, for a file that is not being written meanwhile.
  FileBytes bytes(static_cast<std::size_t>(status.st_size));
  std::size_t used = 0;
  while (used < bytes.Capacity()) {
    const ssize_t got = ::read(fd.Get(), bytes.Data() + used, bytes.Capacity() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailRead(name);
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes.SetSize(used);
  return bytes;
}

}  // namespace store
