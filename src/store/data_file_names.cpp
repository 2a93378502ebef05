/*
 * Matches a directory's listing against the usual data file names, ignoring ASCII case, and
 * records the name found, its kind and the first clash. The arrays names_ and listed_ share the
 * index of kDataFileNames, which the lookups find again. The result is a snapshot: later changes
 * in the directory do not show.
 */
#include "store/data_file_names.h"

#include <dirent.h>

#include <algorithm>
#include <cassert>

#include "platform/ascii_case.h"

namespace store {

namespace {

std::size_t IndexOf(std::string_view usualName) {
  const auto found = std::find(kDataFileNames.begin(), kDataFileNames.end(), usualName);
  assert(found != kDataFileNames.end());
  return static_cast<std::size_t>(found - kDataFileNames.begin());
}

DataFileNames::Listed ListedKind(unsigned char type) {
  switch (type) {
    case DT_REG:
    case DT_DIR:
      return DataFileNames::Listed::kRegularOrDirectory;
    case DT_LNK:
    case DT_UNKNOWN:
      return DataFileNames::Listed::kUntold;
    default:
      return DataFileNames::Listed::kOther;
  }
}

}  // namespace

DataFileNames::DataFileNames() { std::copy(kDataFileNames.begin(), kDataFileNames.end(), names_.begin()); }

DataFileNames::DataFileNames(const std::filesystem::path& directory) : DataFileNames() {
  DIR* const listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  mayHoldTemporaries_ = false;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with('.') && name != "." && name != "..") mayHoldTemporaries_ = true;
    for (std::size_t i = 0; i < kDataFileNames.size(); ++i) {
      if (!platform::EqualIgnoringAsciiCase(name, kDataFileNames[i])) continue;
      // Must run before names_[i] is overwritten, as it still holds the earlier match.
      // SPEISEN1.DAT sorts before speisen1.dat, whichever is listed first.
      if (listed_[i] != Listed::kAbsent && !clash_) clash_ = std::minmax(names_[i], std::string(name));
      // Copies the name, since the view points into an entry that the next readdir may overwrite.
      names_[i] = name;
      listed_[i] = ListedKind(entry->d_type);
    }
  }
  ::closedir(listing);
}

const std::string& DataFileNames::Of(std::string_view usualName) const { return names_[IndexOf(usualName)]; }

DataFileNames::Listed DataFileNames::ListedAs(std::string_view usualName) const { return listed_[IndexOf(usualName)]; }

}  // namespace store
