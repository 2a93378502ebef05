/*
 * Gives files new content so that the name refers either to the old file or to the complete new
 * one. An AtomicReplacement fills a temporary file in the target's own directory; the order is
 * Write, Sync, then Place or PlaceAs, and the destructor removes a temporary that was not placed.
 * Write keeps its first error, which Sync throws as a ReplaceError. ReplaceFiles takes a group of
 * files through these steps and then syncs the directory.
 */
#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "platform/file_operations.h"

namespace platform {

namespace {

// ".NAME." and six characters of mkostemp's choice.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + "."; }

// Compares prefix and length only: for the name A.DAT the prefix ".A.DAT." has 7 characters, so an
// entry must have 13.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  return entry.size() == prefix.size() + kTemporarySuffix.size() && entry.starts_with(prefix);
}

// The mode the replacement of a file gets: the old file's, or a new file's.
// A directory in the target's place fails here, since no rename could
// replace it.
mode_t ModeForReplacing(const std::filesystem::path& directory, const std::string& name) {
  struct stat status {};
  if (::stat((directory / name).c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) throw ReplaceError(EISDIR, name);
    return status.st_mode & 07777;
  }
  // A missing target is simply a new file; any other error stops the replacement before a
  // temporary is made.
  if (errno != ENOENT) throw ReplaceError(errno, name);
  return NewFileMode();
}

}  // namespace

ReplaceError::ReplaceError(int error, const std::string& file)
    : std::system_error(error, std::generic_category(), file), file_(file) {}

mode_t NewFileMode(mode_t mode) {
  // The mask can be read only by setting it, so it is put back at once. A mode of 0666 under the
  // mask 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

AtomicReplacement::AtomicReplacement(const std::filesystem::path& directory, std::string name, mode_t mode)
    : directory_(directory), name_(std::move(name)) {
  std::string pattern = (directory_ / (TemporaryPrefix(name_) + std::string(kTemporarySuffix))).string();
  fd_ = UniqueFd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_.Valid()) Fail(errno);
  // mkostemp has written the real name into the pattern. It is kept only now, so that an empty
  // temporary_ means there is no file to remove.
  temporary_ = std::move(pattern);
  if (::fchmod(fd_.Get(), mode) != 0) {
    // Saved first, as unlink may change errno.
    const int error = errno;
    ::unlink(temporary_.c_str());  // the destructor does not run for a constructor that throws
    Fail(error);
  }
}

AtomicReplacement::~AtomicReplacement() {
  if (!placed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicReplacement::Write(std::string_view bytes) {
  // A write may take only part of the bytes, so the rest is offered again. After the first error
  // nothing more is written, in later calls either.
  while (!bytes.empty() && writeError_ == 0) {
    const ssize_t written = ActiveFileOperations().Write(fd_.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      writeError_ = written < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return writeError_ == 0;
}

void AtomicReplacement::Sync() {
  if (writeError_ != 0) Fail(writeError_);
  // Closing can still report a failed write, so its result counts as well.
  if (ActiveFileOperations().FSync(fd_.Get()) != 0 || fd_.Close() != 0) Fail(errno);
}

bool AtomicReplacement::Place(Existing existing) {
  FileOperations& operations = ActiveFileOperations();
  const std::filesystem::path target = directory_ / name_;
  const int renamed = existing == Existing::kReplace ? operations.Rename(temporary_.c_str(), target.c_str())
                                                     : operations.RenameNoReplace(temporary_.c_str(), target.c_str());
  if (renamed != 0) {
    // Under kKeep a taken name is an answer, not an error. The temporary stays, and PlaceAs can
    // try another name.
    if (existing == Existing::kKeep && errno == EEXIST) return false;
    Fail(errno);
  }
  placed_ = true;
  return true;
}

bool AtomicReplacement::PlaceAs(std::string name, Existing existing) {
  name_ = std::move(name);
  return Place(existing);
}

void AtomicReplacement::Fail(int error) const { throw ReplaceError(error, name_); }

void SyncDirectory(const std::filesystem::path& directory, const std::string& file) {
  const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || ActiveFileOperations().FSync(fd.Get()) != 0) throw ReplaceError(errno, file);
}

void ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files) {
  if (files.empty()) return;
  std::vector<std::unique_ptr<AtomicReplacement>> replacements;
  replacements.reserve(files.size());
  // All contents are written and synced before the first rename, so a full disk met here leaves
  // every old file in place.
  for (const FileContent& file : files) {
    const std::string name(file.name);
    auto& replacement = replacements.emplace_back(
        std::make_unique<AtomicReplacement>(directory, name, ModeForReplacing(directory, name)));
    replacement->Write(file.bytes);
    replacement->Sync();
  }
  for (const auto& replacement : replacements) replacement->Place(Existing::kReplace);
  // The renames last through a power failure only once the directory is synced. The first name
  // stands for the group in an error.
  SyncDirectory(directory, std::string(files.front().name));
}

void RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names) {
  // With the error code an unreadable directory gives an empty iteration instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string entryName = entry.path().filename().string();
    for (const std::string_view name : names) {
      if (IsTemporaryOf(entryName, name) && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace platform
