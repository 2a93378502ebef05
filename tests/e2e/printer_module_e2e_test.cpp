// The printer module in the real program: at the main menu the process has
// loaded neither the module nor a print library, whatever the setting; the
// first PDF printout loads the module, found beside the program as in the
// build tree or in the installation's module directory; without it the
// printout is abandoned with a message naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltModule = fs::path(TAFELINO_BINARY).parent_path() / "tafelino-printers.so";

// The files mapped into the process whose names hold one of the parts.
std::vector<std::string> MappedFiles(pid_t pid, const std::vector<std::string>& parts) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    for (const std::string& part : parts) {
      if (line.find(part) != std::string::npos) found.push_back(line.substr(line.find('/')));
    }
  }
  return found;
}

const std::vector<std::string> kPrintParts = {"tafelino-printers", "libcups", "libcairo", "libpango"};

PtyOptions Options(const testing_support::TempDirectory& data, const std::string& printer) {
  PtyOptions options;
  options.workingDirectory = data.Path();
  options.environment = {{"TAFELINO_PRINTER", printer}};
  return options;
}

// The program and, when given, its module copied into a directory tree as
// an installation lays them out.
class Installation {
 public:
  explicit Installation(bool withModule) {
    fs::create_directories(root_ / "bin");
    fs::copy_file(TAFELINO_BINARY, Program());
    if (!withModule) return;
    const fs::path modules = root_ / TAFELINO_PRINTER_MODULE_DESTINATION;
    fs::create_directories(modules);
    fs::copy_file(kBuiltModule, modules / "tafelino-printers.so");
  }
  fs::path Program() const { return root_ / "bin" / "tafelino"; }

 private:
  testing_support::TempDirectory root_;
};

struct Setting {
  const char* name;
  const char* value;
};

class PrinterSettingEndToEnd : public ::testing::TestWithParam<Setting> {};

TEST_P(PrinterSettingEndToEnd, AtTheMainMenuNoPrintLibraryIsLoaded) {
  const testing_support::TempDirectory data;
  PtyTerminal terminal(TAFELINO_BINARY, Options(data, GetParam().value));
  WaitForMainMenu(terminal);
  EXPECT_EQ(MappedFiles(terminal.Pid(), kPrintParts), std::vector<std::string>{});
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
}

INSTANTIATE_TEST_SUITE_P(Settings, PrinterSettingEndToEnd,
                         ::testing::Values(Setting{"Unset", ""}, Setting{"Cups", "cups:"},
                                           Setting{"CupsPdf", "cups-pdf:office"}, Setting{"Pdf", "pdf:/tmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterModuleEndToEnd, TheFirstPdfPrintoutLoadsTheModuleBesideTheProgramOrInstalled) {
  const Installation installed(true);
  for (const fs::path& program : {fs::path(TAFELINO_BINARY), installed.Program()}) {
    SCOPED_TRACE(program.string());
    const testing_support::TempDirectory data;
    const testing_support::TempDirectory pdfs;
    PtyTerminal terminal(program.string(), Options(data, "pdf:" + pdfs.Path().string()));
    WaitForMainMenu(terminal);
    ASSERT_NO_FATAL_FAILURE(PrintTheGroupList(terminal));
    ASSERT_TRUE(terminal.WaitFor([&] { return pdfs.Exists("ausdruck-0001.pdf"); }, 20s));
    EXPECT_FALSE(MappedFiles(terminal.Pid(), {"tafelino-printers.so"}).empty());
    terminal.Send(kEscape);
    WaitForMainMenu(terminal);
    ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  }
}

TEST(PrinterModuleEndToEnd, WithoutTheModuleThePrintoutIsAbandonedNamingIt) {
  const Installation installed(false);
  const testing_support::TempDirectory data;
  const testing_support::TempDirectory pdfs;
  PtyTerminal terminal(installed.Program().string(), Options(data, "pdf:" + pdfs.Path().string()));
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(PrintTheGroupList(terminal));
  ASSERT_NO_FATAL_FAILURE(ExpectTheAbandonedPrintout(terminal, "║    Druckmodul fehlt: tafelino-printers.so    ║"));
  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  EXPECT_TRUE(pdfs.FileNames().empty());
}

}  // namespace
}  // namespace e2e
