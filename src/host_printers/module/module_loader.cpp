/*
 * Stands in for a printer whose code lives in a shared library, and loads that library on first
 * real use. Status, Write and PrintPdfDocument go through Load, which finds the module, checks its
 * version, opens the real printer and hands it the stored title; from then on calls are forwarded
 * to that printer. The other calls never trigger loading and answer for an idle port while
 * printer_ is null. A failed load leaves its reason in reason_, and the next call that needs the
 * module tries again.
 */
#include "host_printers/module/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "host_printers/module/module_interface.h"

namespace host_printers {

namespace {

// The entry of the module at the first of the paths that holds one; null,
// with the reason, when there is none or it cannot be loaded. A loaded
// module stays loaded: the printers it made live in it.
const PrinterModule* LoadModule(const std::vector<std::filesystem::path>& paths, std::string_view& reason) {
  // Existence alone picks the path: a module that is there but fails to load ends the search, and
  // later paths are not tried.
  const auto found = std::find_if(paths.begin(), paths.end(),
                                  [](const std::filesystem::path& path) { return ::access(path.c_str(), F_OK) == 0; });
  if (found == paths.end()) {
    reason = kPrinterModuleMissing;
    return nullptr;
  }
  // RTLD_NOW makes an unresolved function fail here, where it becomes a reason, instead of in the
  // middle of a printout.
  void* const library = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto* module =
      library != nullptr ? static_cast<const PrinterModule*>(::dlsym(library, kPrinterModuleEntry)) : nullptr;
  // The version is compared before anyone calls open, and the handle stays open on success:
  // closing it could unmap the code of a printer still in use.
  if (module != nullptr && module->version == PrinterModule::kVersion) return module;
  if (library != nullptr) ::dlclose(library);
  reason = kPrinterModuleUnusable;
  return nullptr;
}

class ModulePrinter : public pc::PrinterPort {
 public:
  ModulePrinter(PrinterDestination destination, std::vector<std::filesystem::path> modulePaths)
      : destination_(std::move(destination)), modulePaths_(std::move(modulePaths)) {}

  bool Write(std::string_view bytes) override { return Load() && printer_->Write(bytes); }
  std::uint8_t Status() override { return Load() ? printer_->Status() : pc::kReadyStatus; }
  bool Flush() override { return printer_ == nullptr || printer_->Flush(); }
  bool EndPrintout() override { return printer_ == nullptr || printer_->EndPrintout(); }
  std::string_view FailureReason() const override { return printer_ != nullptr ? printer_->FailureReason() : reason_; }
  void NamePrintout(std::string_view title) override {
    title_ = title;
    if (printer_ != nullptr) printer_->NamePrintout(title);
  }
  bool FeedsPaper() const override { return printer_ != nullptr && printer_->FeedsPaper(); }
  bool HoldsRefusedBytes() const override { return printer_ != nullptr && printer_->HoldsRefusedBytes(); }
  void AbandonPrintout() override {
    if (printer_ != nullptr) printer_->AbandonPrintout();
  }
  bool StatusFollowsTheBytes() const override { return printer_ == nullptr || printer_->StatusFollowsTheBytes(); }
  // Whether the destination takes PDF only its printer in the module knows:
  // without the module, the document is refused with the reason.
  pc::PdfDocumentResult PrintPdfDocument(const std::string& path, std::string_view title) override {
    if (!Load()) return {pc::PdfDocumentOutcome::kRefused, {}};
    return printer_->PrintPdfDocument(path, title);
  }

 private:
  bool Load() {
    if (printer_ != nullptr) return true;
    if (const PrinterModule* module = LoadModule(modulePaths_, reason_)) printer_ = module->open(destination_);
    if (printer_ == nullptr) return false;
    // A title given before loading was only stored, so the new printer has to be told it now.
    printer_->NamePrintout(title_);
    return true;
  }

  PrinterDestination destination_;
  std::vector<std::filesystem::path> modulePaths_;
  std::unique_ptr<pc::PrinterPort> printer_;
  std::string_view reason_;  // a constant's text
  std::string title_;        // for a printer loaded later
};

}  // namespace

std::vector<std::filesystem::path> PrinterModulePaths() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path directory = executable.parent_path();
  // lexically_normal resolves ".." in the text alone, without touching the disk: from /opt/bin, a
  // module directory of ../lib/x would give /opt/lib/x.
  return {directory / kPrinterModuleFile,
          (directory / TAFELINO_PRINTER_MODULE_DIRECTORY / kPrinterModuleFile).lexically_normal()};
}

std::unique_ptr<pc::PrinterPort> OpenModulePrinterFrom(const PrinterDestination& destination,
                                                       std::vector<std::filesystem::path> modulePaths) {
  return std::make_unique<ModulePrinter>(destination, std::move(modulePaths));
}

std::unique_ptr<pc::PrinterPort> OpenModulePrinter(const PrinterDestination& destination) {
  return OpenModulePrinterFrom(destination, PrinterModulePaths());
}

}  // namespace host_printers
