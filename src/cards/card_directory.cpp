#include "cards/card_directory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_editor.h"
#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "printouts/card_printouts.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"

namespace cards {

namespace {

using base::operator""_cp;
namespace box = console::box;

// The columns of the list's inner lines.
constexpr std::array<int, 5> kColumnLines = {8, 43, 51, 60, 69};

// Rows 4..24: the top, the heading and its separator, the list, its
// separator, the key row and the bottom.
constexpr console::MenuBox kFrame = console::FullWidthFrame(kColumnLines);
constexpr int kFirstListRow = 7;
constexpr int kKeyRow = console::kPromptRow;
constexpr int kBottomRow = console::kLastDrawnRow;

constexpr int kFirstPage = 1;
constexpr int kLastPage = 7;
constexpr int kCardsPerPage = 15;
using store::kFirstMenuCard;
using store::kLastMenuCard;
static_assert(kLastPage * kCardsPerPage >= kLastMenuCard && (kLastPage - 1) * kCardsPerPage < kLastMenuCard);
static_assert(kFirstListRow == kFrame.topRow + 3 && kKeyRow == kFirstListRow + kCardsPerPage + 1);

constexpr std::string_view kHeadingText =
    "│  Nr: │  Kartenüberschrift               │ Seite │ Zeilen │ Anfang │ Überschr ║"_cp;
constexpr std::string_view kKeyRowText =
    "│  [K]arte ändern    [S]peisen ändern    [D]ruck    Blättern: (V)or (Z)zurück  ║"_cp;
static_assert(kHeadingText.size() == kFrame.width && kKeyRowText.size() == kFrame.width);

// The dialogs' prompts on row 23, each with the width it is padded to, and
// the column of the field that follows it.
constexpr int kPromptColumn = 4;
constexpr int kCardNumberColumn = 44;
constexpr std::size_t kCardNumberPromptWidth = 74;
constexpr int kTitleColumn = 22;
constexpr std::size_t kTitlePromptWidth = 71;
constexpr int kCapacityColumn = 47;
constexpr std::size_t kCapacityPromptWidth = 53;
constexpr int kPageColumn = 50;
constexpr int kStartLineColumn = 60;
constexpr std::size_t kPlacePromptWidth = 61;
constexpr std::size_t kHeadingPromptWidth = 65;
constexpr std::size_t kRefusalWidth = 64;
constexpr int kNumberDigits = 2;
constexpr int kLargestCapacity = 99;  // what the two digits allow

// The notes over the bottom edge, and how much of the edge each covers.
constexpr int kDeleteNoteColumn = 23;
constexpr std::string_view kDeleteNote = "╡ [ESC] = Karte löschen ╞"_cp;
constexpr int kCapacityNoteColumn = 5;
constexpr std::string_view kCapacityNote =
    "╡ Es sind mehr Zeilen in der Karte gepeichert als Sie erlauben wollen! ╞"_cp;
static_assert(kDeleteNote.size() == 25 && kCapacityNote.size() == 72);

// The line editor takes over the whole directory area.
constexpr int kSavedFirstRow = 4;
constexpr int kSavedLastRow = console::kLastDrawnRow;

constexpr console::KeyCode kForward = 'v';
constexpr console::KeyCode kForwardUpper = 'V';
constexpr console::KeyCode kBack = 'z';
constexpr console::KeyCode kBackUpper = 'Z';
constexpr console::KeyCode kPrintKey = 'd';
constexpr console::KeyCode kPropertiesKey = 'k';
constexpr console::KeyCode kLinesKey = 's';

// ---- the frame ------------------------------------------------------------

std::string EmptyListRow() { return kFrame.Empty(box::kLeft); }

void WriteKeyRow(screen_base::ProgramContext& context) { kFrame.Write(context.console(), kKeyRow, kKeyRowText); }

// ---- the list rows --------------------------------------------------------

constexpr int kListNumberColumn = 4;  // the card number stands at columns 4-5

std::string CardInUseRow(int card, const store::CardHeader& header) {
  using console::PadRight;
  using console::RightAligned;
  const std::string line(1, box::kLeft);
  return line + "  " + RightAligned(card, 2) + "  " + line + "  " +
         PadRight(header.title.View(), header.title.kCapacity) + "  " + line + "  " + RightAligned(header.page, 2) +
         "   " + line + "   " + RightAligned(header.lineCapacity, 2) + "   " + line + "   " +
         RightAligned(header.startLine, 2) + "   " + line + "  " + (header.printHeading ? "  ja " : " nein");
}

// The frame's empty row with the card number in it.
std::string CardNotInUseRow(int card) {
  return kFrame.Text(kListNumberColumn, console::RightAligned(card, 2), box::kLeft);
}

void WriteListRow(screen_base::ProgramContext& context, int row, int card) {
  pc::TextConsole& console = context.console();
  if (card < kFirstMenuCard || card > kLastMenuCard) {
    kFrame.Write(console, row, EmptyListRow());
    return;
  }
  const store::CardHeader& header = context.tables().cards[card];
  if (header.title.Empty()) {
    kFrame.Write(console, row, CardNotInUseRow(card));
    return;
  }
  // The row leaves the frame's last columns as they are.
  kFrame.Write(console, row, CardInUseRow(card, header));
  console.WriteLine();
}

// ---- the properties dialog ------------------------------------------------

void WritePrompt(screen_base::ProgramContext& context, std::string_view text, std::size_t width) {
  console::WriteAt(context.console(), kPromptColumn, kKeyRow, console::PadRight(text, width));
}

// The card number typed on row 23 after the question; 0 when the user
// leaves it (ESC gives 0).
std::uint8_t AskCardNumber(screen_base::ProgramContext& context, std::string_view question) {
  WritePrompt(context, question, kCardNumberPromptWidth);
  std::uint8_t card = 0;
  console::EditByteField(context.machine, kCardNumberColumn, kKeyRow, kNumberDigits, "", card);
  return card;
}

// Shows a message that needs attention and waits for the key that dismisses
// it; that key acts on nothing else.
void AwaitDismissal(screen_base::ProgramContext& context) {
  console::Beep(context.machine);
  context.ReadKey();
  context.lastKey = 0;
}

// Pre: the record file is open. Whether the card's record lists entries; a
// damaged count above 30 lists them too.
bool HasEntries(screen_base::ProgramContext& context, int card) {
  context.data.SeekCardContent(card);
  context.data.ReadCardContent();
  return context.tables().cardContentBuffer.entryCount != 0;
}

// The title as the user leaves it; ESC in the editor empties it.
std::string EditTitle(screen_base::ProgramContext& context, const store::CardHeader& header) {
  pc::TextConsole& console = context.console();
  std::string title = header.title.Str();
  console::WriteAt(console, kDeleteNoteColumn, kBottomRow, kDeleteNote);
  console::EditTextField(context.machine, kTitleColumn, kKeyRow, static_cast<int>(header.title.kCapacity), "", title);
  console::WriteAt(console, kDeleteNoteColumn, kBottomRow, std::string(kDeleteNote.size(), box::kBottom));
  return title;
}

void DeleteCard(store::CardHeader& header) {
  header.title.Clear();
  header.lineCapacity = 0;
  header.linesUsed = 0;
  header.page = 0;
  header.startLine = 0;
  header.printHeading = false;
}

// The capacity, asked until it holds every line the card already uses. A
// card filled to its last line at capacity 99 uses 100 lines, more than the
// two-digit field can give: there the largest value is enough, or the user
// could never leave the dialog.
void EditCapacity(screen_base::ProgramContext& context, store::CardHeader& header) {
  pc::TextConsole& console = context.console();
  WritePrompt(context, "Wieviel Zeilen haben auf der Karte Platz:"_cp, kCapacityPromptWidth);
  const int smallestCapacity = std::min<int>(header.linesUsed, kLargestCapacity);
  std::uint8_t capacity = header.lineCapacity;
  console::EditByteField(context.machine, kCapacityColumn, kKeyRow, kNumberDigits, "", capacity);
  while (capacity < smallestCapacity) {
    console::WriteAt(console, kCapacityNoteColumn, kBottomRow, kCapacityNote);
    AwaitDismissal(context);
    console::WriteAt(console, kCapacityNoteColumn, kBottomRow, std::string(kCapacityNote.size(), box::kBottom));
    console::EditByteField(context.machine, kCapacityColumn, kKeyRow, kNumberDigits, "", capacity);
  }
  header.lineCapacity = capacity;
}

void EditPlace(screen_base::ProgramContext& context, store::CardHeader& header) {
  WritePrompt(context, "Auf welche Kartenseite soll gedruckt werden:"_cp, kPlacePromptWidth);
  console::EditByteField(context.machine, kPageColumn, kKeyRow, kNumberDigits, "", header.page);
  WritePrompt(context, "Ab der wievielten Zeile von oben soll gedruckt werden:"_cp, kPlacePromptWidth);
  console::EditByteField(context.machine, kStartLineColumn, kKeyRow, kNumberDigits, "", header.startLine);
}

// The J/N answer; every other key is ignored.
bool AskYesNo(screen_base::ProgramContext& context) {
  for (;;) {
    const console::KeyCode key = context.ReadKey();
    if (key == 'J' || key == 'j') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

// The heading's two print lines are taken or freed by the line editor's own
// switch, which also refuses it when they are not free.
void AskHeading(screen_base::ProgramContext& context, int card) {
  WritePrompt(context, "Soll auf der Karte die Überschrift gedruckt werden (J/N) ?"_cp, kHeadingPromptWidth);
  const bool wanted = AskYesNo(context);
  if (wanted != context.tables().cards[card].printHeading) ToggleCardHeading(context, card);
}

enum class PropertiesOutcome { kAskAgain, kEnd };

// One chosen card: its title, then its properties or its deletion.
PropertiesOutcome EditOneCard(screen_base::ProgramContext& context, int card) {
  store::CardHeader& header = context.tables().cards[card];
  WritePrompt(context, "Neue Bezeichnung:"_cp, kTitlePromptWidth);
  const bool hasEntries = HasEntries(context, card);
  const std::string title = EditTitle(context, header);
  if (title.empty() && hasEntries) {
    WritePrompt(context, "Karte kann nicht gelöscht werden ! Noch Speisen gespeichert !"_cp, kRefusalWidth);
    AwaitDismissal(context);
    return PropertiesOutcome::kEnd;
  }
  header.title = title;
  if (header.title.Empty()) {
    DeleteCard(header);
    return PropertiesOutcome::kAskAgain;
  }
  EditCapacity(context, header);
  EditPlace(context, header);
  AskHeading(context, card);
  return PropertiesOutcome::kAskAgain;
}

}  // namespace

void RunCardDirectory(screen_base::ProgramContext& context) {
  DrawCardDirectoryFrame(context);
  int page = kFirstPage;
  for (;;) {
    WriteKeyRow(context);
    DrawCardDirectoryPage(context, page);
    // Keys the dialogs read for themselves never reach this test.
    switch (context.ReadKey()) {
      case kForward:
      case kForwardUpper:
        if (page < kLastPage) ++page;
        break;
      case kBack:
      case kBackUpper:
        if (page > kFirstPage) --page;
        break;
      case kPrintKey:
        printouts::ChooseCardPage(context);
        break;
      case kPropertiesKey:
        EditCardProperties(context, page);
        break;
      case kLinesKey:
        ChooseMenuCard(context);
        break;
      case console::kEnter:
      case console::kEscape:
        context.lastKey = 0;
        screen_base::DrawMainMenu(context);
        return;
      default:
        break;
    }
  }
}

void DrawCardDirectoryFrame(screen_base::ProgramContext& context) {
  std::vector<std::string> rows = {
      kFrame.Top(box::kLineDown),
      std::string(kHeadingText),
      kFrame.Separator(box::kLineCross),
  };
  rows.insert(rows.end(), kCardsPerPage, EmptyListRow());
  rows.insert(rows.end(), {
                              kFrame.Separator(box::kLineUp),
                              std::string(kKeyRowText),
                              kFrame.Bottom(),
                          });
  kFrame.Draw(context.console(), rows);
}

void DrawCardDirectoryPage(screen_base::ProgramContext& context, int page) {
  const int firstCard = (page - 1) * kCardsPerPage + 1;
  for (int i = 0; i < kCardsPerPage; ++i) WriteListRow(context, kFirstListRow + i, firstCard + i);
}

void EditCardProperties(screen_base::ProgramContext& context, int page) {
  for (;;) {
    DrawCardDirectoryPage(context, page);
    const int card = AskCardNumber(context, "Welchen Kartentext wollen Sie ändern:"_cp);
    if (card == 0) return;
    if (card > kLastMenuCard) continue;
    const PropertiesOutcome outcome = EditOneCard(context, card);
    screen_base::SaveCompletedOperation(context);
    if (outcome == PropertiesOutcome::kEnd) return;
  }
}

void ChooseMenuCard(screen_base::ProgramContext& context) {
  for (;;) {
    const int card = AskCardNumber(context, "Welche Speisekarte wollen Sie ändern ?"_cp);
    if (card == 0) break;
    if (card > kLastMenuCard || context.tables().cards[card].title.Empty()) continue;
    console::SavedScreenRect saved;
    context.cells.SaveScreenRect(saved, 1, kFrame.width, kSavedFirstRow, kSavedLastRow);
    EditCardLines(context, card);
    context.cells.RestoreScreenRect(saved, 1, kFrame.width, kSavedFirstRow, kSavedLastRow);
    context.lastKey = 0;
    // Page 1, whatever page the directory showed: the directory loop shows
    // its own page again once the choice ends.
    DrawCardDirectoryPage(context, kFirstPage);
  }
  context.lastKey = 0;
}

}  // namespace cards
