/*
 * Shows the house's details in a full-width frame and lets single letters change them.
 * EditHouseDetails draws the frame once, then loops: WriteValues shows the current values, a key
 * is read, ActOnKey changes a text or the paper. The changes go straight into the tables of the
 * context, and the save comes once, after the loop. kTextKeys ties letter, text, row and label
 * together, so drawing, showing and editing all follow the same table.
 */
#include "publishing/house_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"

namespace publishing {

namespace {

using base::operator""_cp;
using screen_base::ProgramContext;
using store::HouseText;

constexpr console::MenuBox kFrame = console::FullWidthFrame();
constexpr int kTitleRow = 5;
constexpr int kSeparatorRow = 6;
constexpr int kKeysSeparatorRow = 21;
constexpr int kKeysRow = 22;
constexpr int kBottomRow = 23;
constexpr int kLetterColumn = 3;
constexpr int kLabelColumn = 5;
constexpr int kFieldColumn = 16;
// The longest field must end before the last screen column: starting at 16 it covers columns 16 to
// 15 plus its length.
static_assert(kFieldColumn + static_cast<int>(store::kHouseLongLength) <= console::kScreenColumns);

constexpr std::string_view kTitle = "A N G A B E N   Z U M   H A U S"_cp;
constexpr std::string_view kKeys = "Drücken Sie den gewünschten Kennbuchstaben !        <ESC> zurück"_cp;

// A text of the details, the upper-case letter that edits it and its row.
struct TextKey {
  console::KeyCode letter;
  HouseText text;
  int row;
  std::string_view label;
};

// The length comes from the store's list of texts. The letters must differ from each other and
// from kPaperLetter, because ActOnKey does not stop at the first match.
constexpr std::array<TextKey, store::kHouseTexts.size()> kTextKeys = {{
    {'A', HouseText::kName, 8, "Name"},
    {'B', HouseText::kAddress1, 10, "Adresse"},
    {'C', HouseText::kAddress2, 11, ""},
    {'D', HouseText::kAddress3, 12, ""},
    {'E', HouseText::kFooter, 14, "Fußzeile"_cp},
    {'F', HouseText::kWebAddress, 16, "Webadresse"},
    {'G', HouseText::kWebFolder, 17, "Webordner"},
}};

constexpr console::KeyCode kPaperLetter = 'H';
constexpr int kPaperRow = 20;
constexpr int kWebFolderHintRow = 18;
constexpr std::string_view kWebFolderHint = "leer: der Ordner web im Datenverzeichnis";
constexpr std::string_view kPaperHint = "H wechselt zwischen A4 und A5";

// Accepts both cases: 'B' is 66 and 'b' is 98, which is 66 + 32.
bool IsLetterKey(console::KeyCode key, console::KeyCode upperCaseLetter) {
  return key == upperCaseLetter || key == upperCaseLetter + ('a' - 'A');
}

// Gives the bare frame; rows for texts and paper come out empty here and get their letters and
// labels from DrawFrame.
std::string FrameRow(int row) {
  if (row == kFrame.topRow) return kFrame.Top();
  if (row == kSeparatorRow || row == kKeysSeparatorRow) return kFrame.Separator();
  if (row == kBottomRow) return kFrame.Bottom();
  if (row == kTitleRow) return kFrame.Centred(kTitle);
  if (row == kKeysRow) return kFrame.Text(kLetterColumn, kKeys);
  return kFrame.Empty();
}

// An empty label, as for the second and third address line, leaves just the letter.
std::string Labelled(std::string row, console::KeyCode letter, std::string_view label) {
  row = kFrame.WithText(std::move(row), kLetterColumn, std::string(1, static_cast<char>(letter)));
  return kFrame.WithText(std::move(row), kLabelColumn, label);
}

void DrawFrame(ProgramContext& context) {
  // Each row is put together completely before it is written, so labels and hint are laid over the
  // frame's own text and reach the screen in one go.
  for (int row = kFrame.topRow; row <= kBottomRow; ++row) {
    std::string line = FrameRow(row);
    for (const TextKey& key : kTextKeys) {
      if (key.row == row) line = Labelled(std::move(line), key.letter, key.label);
    }
    if (row == kPaperRow) line = Labelled(std::move(line), kPaperLetter, "Papier");
    if (row == kWebFolderHintRow) line = kFrame.WithText(std::move(line), kFieldColumn, kWebFolderHint);
    kFrame.Write(context.console(), row, line);
  }
}

void WriteValues(ProgramContext& context) {
  const store::HouseDetails& house = context.tables().house;
  pc::TextConsole& console = context.console();
  for (const TextKey& key : kTextKeys) {
    // Padded to the field's full capacity so that a shortened text leaves nothing behind: going
    // from 12 characters to 5, the blanks cover the other 7.
    console::WriteAt(console, kFieldColumn, key.row,
                     console::PadRight(store::TextOf(house, key.text), store::CapacityOf(key.text)));
  }
  const std::string_view paper = house.paper == store::Paper::kA5 ? "A5" : "A4";
  // Both paper names have two characters, so the hint keeps its column and the line needs no
  // padding when the paper changes.
  console::WriteAt(console, kFieldColumn, kPaperRow, std::string(paper) + "    " + std::string(kPaperHint));
}

void EditText(ProgramContext& context, const TextKey& key) {
  store::HouseDetails& house = context.tables().house;
  // The editor works on a copy, and SetText puts the result back into the tables once the field is
  // left.
  std::string text(store::TextOf(house, key.text));
  console::EditTextField(context.machine, kFieldColumn, key.row, static_cast<int>(store::CapacityOf(key.text)), "",
                         text);
  store::SetText(house, key.text, text);
}

void ActOnKey(ProgramContext& context, console::KeyCode key) {
  for (const TextKey& textKey : kTextKeys) {
    if (IsLetterKey(key, textKey.letter)) EditText(context, textKey);
  }
  store::Paper& paper = context.tables().house.paper;
  // A plain toggle; the new value appears when the loop calls WriteValues again.
  if (IsLetterKey(key, kPaperLetter)) paper = paper == store::Paper::kA4 ? store::Paper::kA5 : store::Paper::kA4;
}

}  // namespace

void EditHouseDetails(ProgramContext& context) {
  DrawFrame(context);
  for (;;) {
    WriteValues(context);
    const console::KeyCode key = context.ReadKey();
    // ESC does not discard anything: the edits are already in the tables, and both keys lead to
    // the same save.
    if (key == console::kEscape || key == console::kEnter) break;
    ActOnKey(context, key);
  }
  screen_base::SaveCompletedOperation(context);
  screen_base::DrawMainMenu(context);
}

}  // namespace publishing
