/*
 * Copies files in two phases, so that a failure while copying leaves the old files untouched.
 * Prepare reads a source file, picks its target name, writes and syncs a temporary, and compares
 * what it reads back; the finished replacement waits in prepared_. Place then renames these in the
 * order they were prepared and syncs the directory once. The free functions find names and compare
 * file systems for this work and for callers.
 */
#include "host_shell/drive_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "base/ascii_case.h"
#include "base/unique_fd.h"

namespace host_shell {

namespace {

enum class Cache { kUse, kDrop };

// The bytes of a regular file; nothing (errno set) when it cannot be read.
// With kDrop the file's cached pages are dropped first, so that the bytes
// come from the medium. Pre for kDrop: the file is synced (only clean pages
// can be dropped).
std::optional<std::string> ReadAll(const std::filesystem::path& path, Cache cache) {
  const base::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return std::nullopt;
  if (cache == Cache::kDrop) {
    const int dropped = ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_DONTNEED);
    if (dropped != 0) {
      // posix_fadvise returns its error and does not set errno, which callers of ReadAll rely on
      // for the cause.
      errno = dropped;
      return std::nullopt;
    }
  }
  std::string bytes;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return bytes;
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

std::string LowerCase(std::string name) {
  for (char& c : name) c = base::AsciiLower(c);
  return name;
}

bool IsDirectory(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::optional<std::string> NameIn(const std::filesystem::path& directory, const std::string& name) {
  // The exact spelling wins over one that differs in case. symlink_status does not follow a link,
  // so a link whose target is gone still counts as a name in use.
  if (std::filesystem::exists(std::filesystem::symlink_status(directory / name))) return name;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string entryName = entry->path().filename().string();
    if (base::EqualIgnoringAsciiCase(entryName, name)) return entryName;
  }
  return std::nullopt;
}

DriveCopy::DriveCopy(std::filesystem::path sourceDirectory, std::filesystem::path driveDirectory, NewName newName)
    : sourceDirectory_(std::move(sourceDirectory)), driveDirectory_(std::move(driveDirectory)), newName_(newName) {}

std::optional<CopyFailure> DriveCopy::Prepare(const std::string& name) {
  const std::optional<std::string> bytes = ReadAll(sourceDirectory_ / name, Cache::kUse);
  if (!bytes) return CopyFailure{CopyFailure::Step::kRead, errno};
  // With SPEISEN1.DAT on the drive, speisen1.dat is written as SPEISEN1.DAT; with no such file,
  // kLowerCase turns Speisen1.Dat into speisen1.dat.
  const std::string target =
      NameIn(driveDirectory_, name).value_or(newName_ == NewName::kLowerCase ? LowerCase(name) : name);
  // A backup cut short by a crash or a pulled stick left its temporaries.
  const std::string_view targets[] = {target};
  base::RemoveLeftoverTemporaries(driveDirectory_, targets);
  // No rename could replace a directory: found now, before any copy is
  // placed.
  if (IsDirectory(driveDirectory_ / target)) return CopyFailure{CopyFailure::Step::kWrite, EISDIR};
  try {
    auto copy = std::make_unique<base::AtomicReplacement>(driveDirectory_, target, base::NewFileMode());
    copy->Write(*bytes);
    // Must come before the read-back: pages not yet written out stay in memory, and the comparison
    // would then not test the medium.
    copy->Sync();
    const std::optional<std::string> readBack = ReadAll(copy->TemporaryPath(), Cache::kDrop);
    // An empty readBack differs from bytes as well, so a failed read also ends here; it reports
    // errno, while a real difference reports 0.
    if (readBack != bytes) return CopyFailure{CopyFailure::Step::kCompare, readBack ? 0 : errno};
    // Holding the replacement keeps its temporary ready until Place; only copies that compared
    // equal get this far.
    prepared_.push_back({target, std::move(copy)});
  } catch (const base::ReplaceError& failure) {
    return CopyFailure{CopyFailure::Step::kWrite, failure.code().value()};
  }
  return std::nullopt;
}

// Stops at the first rename that fails. The names in placed were already replaced by then, and the
// caller needs them to put the old files back.
DriveCopy::Placement DriveCopy::Place() {
  Placement placement;
  try {
    for (const Prepared& prepared : prepared_) {
      prepared.copy->Place(base::Existing::kReplace);
      placement.placed.push_back(prepared.target);
    }
  } catch (const base::ReplaceError& failure) {
    placement.failedName = failure.File();
    placement.error = failure.code().value();
    return placement;
  }
  // With nothing renamed there is no directory change to make durable.
  if (placement.placed.empty()) return placement;
  try {
    base::SyncDirectory(driveDirectory_, "");
  } catch (const base::ReplaceError& failure) {
    // The empty name marks a failed sync, as opposed to a failed rename. placed still lists every
    // copy, since all the renames were done.
    placement.failedName = "";
    placement.error = failure.code().value();
  }
  return placement;
}

std::optional<std::vector<std::string>> MatchingFiles(const std::filesystem::path& directory, std::string_view stem) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    // An empty stem matches every name; the file type check below then drops "." and ".." along
    // with other directories.
    if (name.size() < stem.size() || !base::EqualIgnoringAsciiCase(name.substr(0, stem.size()), stem)) continue;
    struct stat status {};
    // Flag 0 makes fstatat follow links; a link that leads nowhere fails here and is left out. The
    // name is resolved against the open directory, not the working directory.
    if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
      names.emplace_back(name);
    }
  }
  // readdir promises no order; sorting gives the same list on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// False also when either path cannot be examined, so a caller that needs two real directories has
// to check that separately.
bool OnSameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

}  // namespace host_shell
