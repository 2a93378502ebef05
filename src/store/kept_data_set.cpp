#include "store/kept_data_set.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <optional>

#include "base/atomic_replace.h"
#include "store/data_file_names.h"
#include "store/run_time_error.h"
#include "store/whole_file.h"

namespace store {

namespace {

// Folders of the same minute get a number; beyond it the data directory is
// full of them.
constexpr int kMostFoldersPerMinute = 99;
constexpr mode_t kFolderMode = 0777;

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &local);
  return stamp;
}

std::string MakeFolder(const std::filesystem::path& directory, std::string_view prefix) {
  const std::string name = std::string(prefix) + TimeStamp();
  for (int number = 1; number <= kMostFoldersPerMinute; ++number) {
    const std::string folder = number == 1 ? name : name + "-" + std::to_string(number);
    if (::mkdir((directory / folder).c_str(), kFolderMode) == 0) return folder;
    if (errno != EEXIST) ThrowSystemError(RunTimeError::kDiskWrite, folder);
  }
  throw RunTimeError(RunTimeError::kDiskWrite, name, "", "too many folders of this minute", EEXIST);
}

}  // namespace

std::string KeepDataSetCopy(const DataStore& data, std::string_view prefix) {
  const std::string folder = MakeFolder(data.Directory(), prefix);
  const std::filesystem::path folderPath = data.Directory() / folder;
  for (const std::string_view usualName : kDataFileNames) {
    const std::string& name = data.FileName(usualName);
    const std::optional<FileBytes> bytes = ReadFileIfPresent((data.Directory() / name).string(), name);
    if (!bytes) continue;
    try {
      base::AtomicReplacement copy(folderPath, name, base::NewFileMode(0644));
      copy.Write(bytes->View());
      copy.Sync();
      copy.Place(base::Existing::kReplace);
    } catch (const base::ReplaceError& failure) {
      throw RunTimeError(RunTimeError::kDiskWrite, name, "", failure.code().message(), failure.code().value());
    }
  }
  try {
    base::SyncDirectory(folderPath, folder);
    base::SyncDirectory(data.Directory(), folder);
  } catch (const base::ReplaceError& failure) {
    throw RunTimeError(RunTimeError::kDiskWrite, folder, "", failure.code().message(), failure.code().value());
  }
  return folder;
}

}  // namespace store
