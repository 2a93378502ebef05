#include "store/data_file_names.h"

#include <algorithm>
#include <cassert>
#include <system_error>

#include "platform/ascii_case.h"

namespace store {

namespace {

std::size_t IndexOf(std::string_view usualName) {
  const auto found = std::find(kDataFileNames.begin(), kDataFileNames.end(), usualName);
  assert(found != kDataFileNames.end());
  return static_cast<std::size_t>(found - kDataFileNames.begin());
}

}  // namespace

DataFileNames::DataFileNames() { std::copy(kDataFileNames.begin(), kDataFileNames.end(), names_.begin()); }

DataFileNames::DataFileNames(const std::filesystem::path& directory) : DataFileNames() {
  std::array<bool, kDataFileNames.size()> found{};
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    for (std::size_t i = 0; i < kDataFileNames.size(); ++i) {
      if (!platform::EqualIgnoringAsciiCase(name, kDataFileNames[i])) continue;
      if (found[i] && !clash_) clash_ = std::minmax(names_[i], name);
      names_[i] = name;
      found[i] = true;
    }
  }
}

const std::string& DataFileNames::Of(std::string_view usualName) const { return names_[IndexOf(usualName)]; }

}  // namespace store
