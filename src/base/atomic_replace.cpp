#include "base/atomic_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/file_operations.h"
#include "base/link_trust.h"

namespace base {

namespace {

// ".NAME." and six characters of mkostemp's choice.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + "."; }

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
  if (errno != ENOENT) throw ReplaceError(errno, name);
  return NewFileMode();
}

// The file a path names in the end: the path itself, or where its symbolic
// links lead (a data set kept elsewhere through links), so that the
// replacement is written there and the link stays. A link that leads
// nowhere names the file it would create. Only a link of the user's or of
// the directory's owner is followed (MayFollowLink); another's fails with
// EPERM. Links in the directories above are left to the system.
std::filesystem::path LinkTarget(std::filesystem::path path) {
  constexpr int kMostLinks = 40;  // as the system's own limit (ELOOP)
  for (int followed = 0; followed < kMostLinks; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    if (!MayFollowLink(path)) throw ReplaceError(EPERM, path.filename().string());
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) throw ReplaceError(error.value(), path.filename().string());
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  throw ReplaceError(ELOOP, path.filename().string());
}

// Syncs each directory that received a replacement once; a failure names
// the first file replaced there.
void SyncDirectories(const std::vector<std::filesystem::path>& targets, std::span<const FileContent> files) {
  std::vector<std::filesystem::path> synced;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::filesystem::path directory = targets[i].parent_path();
    if (std::find(synced.begin(), synced.end(), directory) != synced.end()) continue;
    SyncDirectory(directory, std::string(files[i].name));
    synced.push_back(directory);
  }
}

// A regular file, or a link to one, as the listing's entry and a look at
// the file where the entry does not tell.
bool IsRegularFile(const std::filesystem::path& path, unsigned char listedType) {
  if (listedType == DT_REG) return true;
  struct stat status {};
  return (listedType == DT_LNK || listedType == DT_UNKNOWN) && ::stat(path.c_str(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

// The temporaries of the targets in one directory, listed once.
void RemoveTemporariesIn(const std::filesystem::path& where, const std::vector<std::string>& targetNames) {
  DIR* const listing = ::opendir(where.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    const bool temporary = std::any_of(targetNames.begin(), targetNames.end(),
                                       [&](const std::string& target) { return IsTemporaryOf(name, target); });
    const std::filesystem::path path = where / name;
    if (temporary && IsRegularFile(path, entry->d_type)) ::unlink(path.c_str());
  }
  ::closedir(listing);
}

}  // namespace

ReplaceError::ReplaceError(int error, const std::string& file)
    : std::system_error(error, std::generic_category(), file), file_(file) {}

mode_t NewFileMode(mode_t mode) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

AtomicReplacement::AtomicReplacement(const std::filesystem::path& directory, std::string name, mode_t mode)
    : directory_(directory), name_(std::move(name)) {
  std::string pattern = (directory_ / (TemporaryPrefix(name_) + std::string(kTemporarySuffix))).string();
  fd_ = UniqueFd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_.Valid()) Fail(errno);
  temporary_ = std::move(pattern);
  if (::fchmod(fd_.Get(), mode) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());  // the destructor does not run for a constructor that throws
    Fail(error);
  }
}

AtomicReplacement::~AtomicReplacement() {
  if (!placed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicReplacement::Write(std::string_view bytes) {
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

void AtomicReplacement::StartWriteback() {
  if (writeError_ == 0) ::sync_file_range(fd_.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void AtomicReplacement::Sync() {
  if (writeError_ != 0) Fail(writeError_);
  if (ActiveFileOperations().FSync(fd_.Get()) != 0 || fd_.Close() != 0) Fail(errno);
}

bool AtomicReplacement::Place(Existing existing) {
  FileOperations& operations = ActiveFileOperations();
  const std::filesystem::path target = directory_ / name_;
  const int renamed = existing == Existing::kReplace ? operations.Rename(temporary_.c_str(), target.c_str())
                                                     : operations.RenameNoReplace(temporary_.c_str(), target.c_str());
  if (renamed != 0) {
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
  std::vector<std::filesystem::path> targets;
  std::vector<std::unique_ptr<AtomicReplacement>> replacements;
  for (const FileContent& file : files) {
    const std::string name(file.name);
    try {
      const std::filesystem::path& target = targets.emplace_back(LinkTarget(directory / name));
      const std::string targetName = target.filename().string();
      auto& replacement = replacements.emplace_back(std::make_unique<AtomicReplacement>(
          target.parent_path(), targetName, ModeForReplacing(target.parent_path(), targetName)));
      replacement->Write(file.bytes);
      replacement->StartWriteback();
    } catch (const ReplaceError& failure) {
      throw ReplaceError(failure.code().value(), name);
    }
  }
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    try {
      replacements[i]->Sync();
    } catch (const ReplaceError& failure) {
      throw ReplaceError(failure.code().value(), std::string(files[i].name));
    }
  }
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    try {
      replacements[i]->Place(Existing::kReplace);
    } catch (const ReplaceError& failure) {
      throw ReplaceError(failure.code().value(), std::string(files[i].name));
    }
  }
  SyncDirectories(targets, files);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names) {
  std::map<std::filesystem::path, std::vector<std::string>> targetsIn;
  for (const std::string_view name : names) {
    const std::filesystem::path target = LinkTarget(directory / name);
    targetsIn[target.parent_path()].push_back(target.filename().string());
  }
  for (const auto& [where, targetNames] : targetsIn) RemoveTemporariesIn(where, targetNames);
}

}  // namespace base
