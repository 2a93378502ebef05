/*
 * Makes a dated folder, copies the data files that are present into it one by one and syncs the
 * directories at the end, so that the folder's name is returned only after every step has
 * succeeded, while a base::ReplaceError on the way leaves as a RunTimeError with the system's
 * message and number.
 */
#include "store/kept_data_set.h"

#include <cerrno>
#include <optional>

#include "base/atomic_replace.h"
#include "base/dated_folder.h"
#include "store/data_file_names.h"
#include "store/run_time_error.h"
#include "store/whole_file.h"

namespace store {

namespace {

// The new folder's name; a failure throws as the copy's do.
std::string MakeFolder(const std::filesystem::path& directory, std::string_view prefix) {
  const std::optional<std::filesystem::path> folder = base::MakeDatedFolder(directory, prefix);
  if (!folder) ThrowSystemError(RunTimeError::kDiskWrite, std::string(prefix));
  return folder->filename().string();
}

}  // namespace

std::string KeepDataSetCopy(const DataStore& data, std::string_view prefix) {
  const std::string folder = MakeFolder(data.Directory(), prefix);
  const std::filesystem::path folderPath = data.Directory() / folder;
  for (const std::string_view usualName : kDataFileNames) {
    const std::string& name = data.FileName(usualName);
    const std::optional<FileBytes> bytes = ReadFileIfPresent((data.Directory() / name).string(), name);
    // A data file that is not there is no failure.
    if (!bytes) continue;
    try {
      base::AtomicReplacement copy(folderPath, name, base::NewFileMode(0644));
      copy.Write(bytes->View());
      // Synced before it is placed, so that the final name does not stand for contents a power cut
      // could still lose.
      copy.Sync();
      copy.Place(base::Existing::kReplace);
    } catch (const base::ReplaceError& failure) {
      throw RunTimeError(RunTimeError::kDiskWrite, name, "", failure.code().message(), failure.code().value());
    }
  }
  try {
    // The first sync keeps the names of the copies, the second the entry of the new folder itself.
    base::SyncDirectory(folderPath, folder);
    base::SyncDirectory(data.Directory(), folder);
  } catch (const base::ReplaceError& failure) {
    throw RunTimeError(RunTimeError::kDiskWrite, folder, "", failure.code().message(), failure.code().value());
  }
  return folder;
}

}  // namespace store
