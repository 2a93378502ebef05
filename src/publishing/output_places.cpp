/*
 * Works out folders and file names for the published files from the data directory, the house's
 * details and the printer setting; only MakeFolder touches the disk.
 */
#include "publishing/output_places.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/ascii_case.h"
#include "base/cp437.h"
#include "store/data_file_names.h"

namespace publishing {

namespace {

using store::kOutputFolderName;
using store::kWebFolderName;
constexpr std::string_view kPdfPrinterKind = "pdf:";
constexpr mode_t kFolderMode = 0755;

}  // namespace

std::filesystem::path OutputFolder(const std::filesystem::path& dataDirectory) {
  return dataDirectory / kOutputFolderName;
}

std::optional<std::filesystem::path> PdfPrinterFolder() {
  const char* configured = std::getenv("TAFELINO_PRINTER");
  const std::string_view setting = configured != nullptr ? configured : "";
  // A bare "pdf:" is no longer than the prefix and gives nothing; "PDF:/tmp/a" gives "/tmp/a".
  if (setting.size() <= kPdfPrinterKind.size() ||
      !base::EqualIgnoringAsciiCase(setting.substr(0, kPdfPrinterKind.size()), kPdfPrinterKind)) {
    return std::nullopt;
  }
  return std::filesystem::path(setting.substr(kPdfPrinterKind.size()));
}

std::filesystem::path WebFolder(const std::filesystem::path& dataDirectory, const store::HouseDetails& house) {
  if (house.webFolder.Empty()) return dataDirectory / kWebFolderName;
  // Joining paths drops the left side when the right one is absolute, so an absolute web folder
  // replaces the data directory.
  return dataDirectory / base::Cp437ToUtf8(house.webFolder.View());
}

std::optional<std::string> MakeFolder(const std::filesystem::path& folder) {
  // An existing entry counts as success, so repeated exports pass; errno is read only after mkdir
  // has failed.
  if (::mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST) return std::nullopt;
  return std::strerror(errno);
}

std::string CardFileName(int card) {
  if (card == 0) return "tageskarte.pdf";
  // Padded to two digits, so names sort by card number: 7 gives "07", 12 stays "12".
  return "karte-" + std::string(card < 10 ? "0" : "") + std::to_string(card) + ".pdf";
}

}  // namespace publishing
