#include "publishing/publications.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/middle_cut.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "publishing/export_program.h"
#include "publishing/output_places.h"
#include "publishing/publishing_requests.h"
#include "screen_base/data_saving.h"

namespace publishing {

namespace {

using base::operator""_cp;
using screen_base::ProgramContext;

constexpr int kPromptRow = 22;
constexpr int kMessageRow = 23;
constexpr int kMessageColumn = 3;
constexpr std::size_t kMessageWidth = console::kScreenColumns - 2 * (kMessageColumn - 1);
constexpr int kCardWidth = 2;
constexpr int kGroupsWidth = 30;
constexpr std::string_view kCardPrompt = "  Karte Nr. (0 = Tageskarte):";
constexpr std::string_view kGroupsPrompt = "  Warengruppen (z.B. 1,2,5):";
constexpr std::string_view kSaved = "Gespeichert: ";
constexpr std::string_view kPrintedOn = "Gedruckt auf ";
constexpr std::string_view kNotPrinted = "Nicht gedruckt";
constexpr std::string_view kDailyCardTitle = "Tageskarte";
constexpr std::string_view kRunning = "Bitte warten: tafelino-export läuft ..."_cp;
constexpr std::string_view kNoFolder = "Ordner nicht angelegt: ";
constexpr std::string_view kPriceListFileName = "preisliste.csv";
constexpr std::string_view kPriceBoardFileName = "preisaushang.pdf";

// Rows 22..23 as they were before the publication, restored after it.
class SavedRows {
 public:
  explicit SavedRows(ProgramContext& context) : context_(context) {
    context_.cells.SaveScreenRect(rect_, 1, console::kScreenColumns, kPromptRow, kMessageRow);
  }
  ~SavedRows() { context_.cells.RestoreScreenRect(rect_, 1, console::kScreenColumns, kPromptRow, kMessageRow); }
  SavedRows(const SavedRows&) = delete;
  SavedRows& operator=(const SavedRows&) = delete;

 private:
  ProgramContext& context_;
  console::SavedScreenRect rect_;
};

void ShowMessageOn(ProgramContext& context, int row, std::string_view message) {
  console::WriteAt(context.console(), 1, row,
                   console::PadRight(
                       std::string(kMessageColumn - 1, ' ') + base::CutInTheMiddle(std::string(message), kMessageWidth),
                       console::kScreenColumns - 1));
}

void ShowMessage(ProgramContext& context, std::string_view message) { ShowMessageOn(context, kMessageRow, message); }

void ShowAndWait(ProgramContext& context, std::string_view message) {
  ShowMessage(context, message);
  context.ReadKey();
}

// The data directory as an absolute path, so that the user is shown where
// the files went whatever directory the program was started in.
std::filesystem::path DataDirectory(const ProgramContext& context) {
  const std::filesystem::path path = std::filesystem::absolute(context.data.Directory()).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

// Runs the export program for the file in the folder: the path it wrote
// as shown (CP437), or nothing once the reason it was not made has been
// shown. The data on disk are made current first; when the user gives that
// save up, nothing is made of data the disk does not hold.
std::optional<std::string> Export(ProgramContext& context, const std::filesystem::path& folder,
                                  const std::vector<std::string>& arguments) {
  if (!screen_base::SaveCompletedOperation(context)) return std::nullopt;
  if (const std::optional<std::string> failure = MakeFolder(folder)) {
    ShowAndWait(context, std::string(kNoFolder) + base::Utf8ToShownCp437(folder.string()) + " (" +
                             base::Utf8ToShownCp437(*failure) + ")");
    return std::nullopt;
  }
  // Shown before the run: the host shows the screen when the program waits.
  ShowMessage(context, kRunning);
  context.machine.clock.Delay(0);
  const ExportResult result = RunExportProgram(DataDirectory(context), arguments);
  const std::string line = base::Utf8ToShownCp437(result.line);
  if (!result.succeeded) {
    ShowAndWait(context, line);
    return std::nullopt;
  }
  return line.empty() ? base::Utf8ToShownCp437(arguments.back()) : line;
}

void Publish(ProgramContext& context, const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
  if (const std::optional<std::string> written = Export(context, folder, arguments)) {
    ShowAndWait(context, std::string(kSaved) + *written);
  }
}

// Gives the typeset card's file to the printer and shows on the row above
// the message where it was printed or why not; nothing when the printer
// takes no PDF.
void PrintCard(ProgramContext& context, const std::string& file, std::string_view title) {
  pc::PrinterPort& printer = context.machine.printer;
  const pc::PdfDocumentResult result = printer.PrintPdfDocument(file, title);
  switch (result.outcome) {
    case pc::PdfDocumentOutcome::kNotTaken:
      return;
    case pc::PdfDocumentOutcome::kPrinted:
      ShowMessageOn(context, kPromptRow, std::string(kPrintedOn) + result.printer);
      return;
    case pc::PdfDocumentOutcome::kRefused: {
      const std::string_view reason = printer.FailureReason();
      ShowMessageOn(context, kPromptRow, std::string(kNotPrinted) + (reason.empty() ? "" : ": " + std::string(reason)));
      return;
    }
  }
}

// The card's title for its print job (CP437).
std::string CardTitle(const store::Tables& tables, int card) {
  return card == 0 ? std::string(kDailyCardTitle) : std::string(tables.cards[card].title.View());
}

void ClearPromptRow(ProgramContext& context) {
  console::WriteAt(context.console(), 1, kPromptRow, std::string(console::kScreenColumns - 1, ' '));
}

// The card's number, or nothing after ESC.
std::optional<int> AskCard(ProgramContext& context) {
  std::uint8_t card = 0;
  for (;;) {
    const console::KeyCode key =
        console::EditByteField(context.machine, 1, kPromptRow, kCardWidth, kCardPrompt, card, {console::kEscape});
    if (key == console::kEscape) return std::nullopt;
    if (PublishableCard(card, context.tables())) return card;
    console::Beep(context.machine);
  }
}

// The groups as the export program takes them, or nothing after ESC or an
// empty entry.
std::optional<std::string> AskGroups(ProgramContext& context) {
  std::string typed;
  console::WriteAt(context.console(), 1, kPromptRow, kGroupsPrompt);
  const int column = 1 + static_cast<int>(kGroupsPrompt.size()) + 1;
  for (;;) {
    const console::KeyCode key =
        console::EditTextField(context.machine, column, kPromptRow, kGroupsWidth, "", typed, {console::kEscape});
    if (key == console::kEscape || typed.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    if (std::optional<std::string> groups = GroupArgument(typed, context.tables())) return groups;
    // Overwritten from its first column, a wrong entry would mix with the
    // next: it is asked anew.
    typed.clear();
    console::Beep(context.machine);
  }
}

}  // namespace

void PublishCard(ProgramContext& context) {
  const SavedRows saved(context);
  const std::optional<int> card = AskCard(context);
  ClearPromptRow(context);
  if (!card) return;
  const std::optional<std::filesystem::path> printerFolder = PdfPrinterFolder();
  const std::filesystem::path folder =
      printerFolder ? std::filesystem::absolute(*printerFolder) : OutputFolder(DataDirectory(context));
  const std::string file = (folder / CardFileName(*card)).string();
  const std::optional<std::string> written = Export(context, folder, {"pdf", std::to_string(*card), file});
  if (!written) return;
  // The pdf: printer's folder is where its printouts go: the file is its
  // printout already.
  if (!printerFolder) PrintCard(context, file, CardTitle(context.tables(), *card));
  ShowAndWait(context, std::string(kSaved) + *written);
}

void PublishWebMenu(ProgramContext& context) {
  const SavedRows saved(context);
  const std::filesystem::path folder = WebFolder(DataDirectory(context), context.tables().house);
  Publish(context, folder, {"html", folder.string()});
}

void PublishPriceList(ProgramContext& context) {
  const SavedRows saved(context);
  const std::filesystem::path folder = OutputFolder(DataDirectory(context));
  Publish(context, folder, {"csv", (folder / kPriceListFileName).string()});
}

void PublishPriceBoard(ProgramContext& context) {
  const SavedRows saved(context);
  const std::optional<std::string> groups = AskGroups(context);
  ClearPromptRow(context);
  if (!groups) return;
  const std::filesystem::path folder = OutputFolder(DataDirectory(context));
  Publish(context, folder, {"aushang", *groups, (folder / kPriceBoardFileName).string()});
}

}  // namespace publishing
