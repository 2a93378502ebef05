#include "store/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "store/file_operations.h"
#include "store/run_time_error.h"
#include "store/unique_fd.h"

namespace store {

namespace {

constexpr mode_t kNewFileMode = 0666;

[[noreturn]] void FailWrite(std::string_view name) { ThrowSystemError(RunTimeError::kDiskWrite, std::string(name)); }

// The mode the replacement of a file gets: the old file's, or the mode a
// newly created file would have under the umask. A directory in the target's
// place fails here, before anything is renamed, since rename could not
// replace it.
mode_t ReplacementMode(const std::filesystem::path& target, std::string_view name) {
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      errno = EISDIR;
      FailWrite(name);
    }
    return status.st_mode & 07777;
  }
  if (errno != ENOENT) FailWrite(name);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return kNewFileMode & ~mask;
}

void WriteAll(int fd, std::string_view bytes, std::string_view name) {
  while (!bytes.empty()) {
    const ssize_t written = ActiveFileOperations().Write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) FailWrite(name);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A path whose file is removed at the end of its scope unless kept.
class RemovedUnlessKept {
 public:
  RemovedUnlessKept() = default;
  ~RemovedUnlessKept() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  RemovedUnlessKept(const RemovedUnlessKept&) = delete;
  RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;

  void Set(std::filesystem::path path) { path_ = std::move(path); }
  const std::filesystem::path& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

// ".NAME." and six characters of mkostemp's choice.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + "."; }

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  return entry.size() == prefix.size() + kTemporarySuffix.size() && entry.starts_with(prefix);
}

// The new content of one file under a temporary name in the same directory,
// made durable, waiting to be renamed over its target.
class Replacement {
 public:
  Replacement(const std::filesystem::path& directory, const FileContent& file)
      : name_(file.name), target_(directory / file.name) {
    const mode_t mode = ReplacementMode(target_, name_);
    std::string pattern = (directory / (TemporaryPrefix(name_) + std::string(kTemporarySuffix))).string();
    UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.Valid()) FailWrite(name_);
    temporary_.Set(pattern);
    if (::fchmod(fd.Get(), mode) != 0) FailWrite(name_);
    WriteAll(fd.Get(), file.bytes, name_);
    if (ActiveFileOperations().FSync(fd.Get()) != 0 || fd.Close() != 0) FailWrite(name_);
  }

  void Commit() {
    if (ActiveFileOperations().Rename(temporary_.Path().c_str(), target_.c_str()) != 0) FailWrite(name_);
    temporary_.Keep();
  }

 private:
  std::string name_;
  std::filesystem::path target_;
  RemovedUnlessKept temporary_;
};

void SyncDirectory(const std::filesystem::path& directory) {
  const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || ActiveFileOperations().FSync(fd.Get()) != 0) FailWrite(directory.string());
}

}  // namespace

void ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files) {
  std::vector<std::unique_ptr<Replacement>> replacements;
  replacements.reserve(files.size());
  for (const FileContent& file : files) replacements.push_back(std::make_unique<Replacement>(directory, file));
  for (const auto& replacement : replacements) replacement->Commit();
  SyncDirectory(directory);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string entryName = entry.path().filename().string();
    for (const std::string_view name : names) {
      if (IsTemporaryOf(entryName, name) && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace store
