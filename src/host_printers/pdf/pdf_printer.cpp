#include "host_printers/pdf/pdf_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_replace.h"
#include "base/cp437.h"
#include "host_printers/failure_reason.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_renderer.h"

namespace host_printers {

namespace {

constexpr std::string_view kPrefix = "ausdruck-";
constexpr std::string_view kSuffix = ".pdf";
constexpr int kNumberDigits = 4;
// The numbers of the printouts: a name with any other number is not one.
constexpr long kLastNumber = 999'999'999;
// Other programs may take the next number while a printout is placed.
constexpr int kPlacingAttempts = 100;
constexpr mode_t kPrintoutMode = 0644;

// What keeps printouts out of the directory, for the user; empty when
// they can be placed there.
std::string DirectoryProblem(const std::filesystem::path& directory) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return NamingReason(missing ? "Ordner fehlt: " : "Ordner schreibgeschützt: ", directory.native());
  }
  if (!S_ISDIR(info.st_mode)) return NamingReason("Kein Ordner: ", directory.native());
  if (::access(directory.c_str(), W_OK | X_OK) != 0) {
    return NamingReason("Ordner schreibgeschützt: ", directory.native());
  }
  return {};
}

// The number of "ausdruck-N.pdf", where N is a decimal number from 1 to
// kLastNumber (with leading zeros or without); nothing for any other name.
std::optional<long> NumberOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.empty()) return std::nullopt;
  long number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (number > (kLastNumber - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  if (number == 0) return std::nullopt;
  return number;
}

// One above the highest number in the directory; once the highest is the
// last number, the lowest one not taken.
long NextNumber(const std::filesystem::path& directory) {
  std::vector<long> taken;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (const std::optional<long> number = NumberOf(entry.path().filename().native())) taken.push_back(*number);
  }
  if (taken.empty()) return 1;
  std::sort(taken.begin(), taken.end());
  if (taken.back() < kLastNumber) return taken.back() + 1;
  long free = 1;
  for (const long number : taken) {
    if (number == free) ++free;
  }
  return free;
}

std::string NameOf(long number) {
  std::string digits = std::to_string(number);
  if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

// Renders the bytes and places the file under the next free number; false
// when that failed, with the reason for the user when the fonts are missing.
bool WritePrintout(const std::filesystem::path& directory, std::string_view bytes, const std::string& title,
                   std::string& failureReason) {
  try {
    base::AtomicReplacement file(directory, NameOf(NextNumber(directory)), base::NewFileMode(kPrintoutMode));
    pdf::EscpToPdf converter([&file](std::string_view pdf) { return file.Write(pdf); }, title);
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
    return false;
  } catch (const std::exception&) {
  }
  failureReason = DirectoryProblem(directory);
  return false;
}

class PdfPrinter : public pc::PrinterPort {
 public:
  explicit PdfPrinter(std::filesystem::path directory) : directory_(std::move(directory)) {}

  bool Write(std::string_view bytes) override {
    gathered_.append(bytes);
    return true;
  }
  std::uint8_t Status() override {
    failureReason_ = DirectoryProblem(directory_);
    return failureReason_.empty() ? pc::kReadyStatus : pc::kNoPrinterStatus;
  }
  bool EndPrintout() override {
    failureReason_.clear();
    if (gathered_.empty()) return true;
    const std::string bytes = std::move(gathered_);
    gathered_.clear();
    return WritePrintout(directory_, bytes, title_, failureReason_);
  }
  std::string_view FailureReason() const override { return failureReason_; }
  void NamePrintout(std::string_view title) override {
    title_ = title.empty() ? std::string(pdf::kUntitled) : base::Cp437ToUtf8(title);
  }
  bool FeedsPaper() const override { return false; }

 private:
  std::filesystem::path directory_;
  std::string gathered_;
  std::string title_{pdf::kUntitled};  // UTF-8
  std::string failureReason_;
};

}  // namespace

std::unique_ptr<pc::PrinterPort> OpenPdfPrinter(const std::filesystem::path& directory) {
  return std::make_unique<PdfPrinter>(directory);
}

}  // namespace host_printers
