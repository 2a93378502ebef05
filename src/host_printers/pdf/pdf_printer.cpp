#include "host_printers/pdf/pdf_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "base/atomic_replace.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_renderer.h"

namespace host_printers {

namespace {

constexpr std::string_view kPrefix = "ausdruck-";
constexpr std::string_view kSuffix = ".pdf";
constexpr int kNumberDigits = 4;
// Other programs may take the next number while a printout is placed.
constexpr int kPlacingAttempts = 100;
constexpr mode_t kPrintoutMode = 0644;

bool DirectoryWritable(const std::filesystem::path& directory) {
  struct stat info {};
  return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// The number of "ausdruck-NNNN.pdf", or 0 for any other name.
long NumberOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? number : 0;
}

long NextNumber(const std::filesystem::path& directory) {
  long highest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    highest = std::max(highest, NumberOf(entry.path().filename().native()));
  }
  return highest + 1;
}

std::string NameOf(long number) {
  std::string digits = std::to_string(number);
  if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

// Renders the bytes and places the file under the next free number; false
// when that failed, with the reason for the user when the fonts are missing.
bool WritePrintout(const std::filesystem::path& directory, std::string_view bytes, std::string_view& failureReason) {
  try {
    base::AtomicReplacement file(directory, NameOf(NextNumber(directory)), base::NewFileMode(kPrintoutMode));
    pdf::EscpToPdf converter([&file](std::string_view pdf) { return file.Write(pdf); });
    converter.Feed(bytes);
    if (converter.Finish() == 0) return true;
    file.Sync();
    for (int attempt = 0; attempt < kPlacingAttempts; ++attempt) {
      const std::string name = NameOf(NextNumber(directory));
      if (file.PlaceAs(name, base::Existing::kKeep)) {
        base::SyncDirectory(directory, name);
        return true;
      }
    }
  } catch (const pdf::MissingFont&) {
    failureReason = pdf::kMissingFontReason;
  } catch (const std::exception&) {
  }
  return false;
}

class PdfPrinter : public pc::PrinterPort {
 public:
  explicit PdfPrinter(std::filesystem::path directory) : directory_(std::move(directory)) {}

  bool Write(std::string_view bytes) override {
    gathered_.append(bytes);
    return true;
  }
  std::uint8_t Status() override { return DirectoryWritable(directory_) ? pc::kReadyStatus : pc::kNoPrinterStatus; }
  bool EndPrintout() override {
    failureReason_ = {};
    if (gathered_.empty()) return true;
    const std::string bytes = std::move(gathered_);
    gathered_.clear();
    return WritePrintout(directory_, bytes, failureReason_);
  }
  std::string_view FailureReason() const override { return failureReason_; }
  bool FeedsPaper() const override { return false; }

 private:
  std::filesystem::path directory_;
  std::string gathered_;
  std::string_view failureReason_;  // a constant's text
};

}  // namespace

std::unique_ptr<pc::PrinterPort> OpenPdfPrinter(const std::filesystem::path& directory) {
  return std::make_unique<PdfPrinter>(directory);
}

}  // namespace host_printers
