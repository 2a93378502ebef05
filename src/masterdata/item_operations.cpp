#include "masterdata/item_operations.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/field_editors.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "masterdata/group_list.h"
#include "masterdata/item_form_layout.h"
#include "masterdata/item_marks_row.h"
#include "masterdata/item_screen.h"
#include "screen_base/data_saving.h"
#include "store/change_log.h"

namespace masterdata {

// The record form's places, which every operation here writes.
using namespace item_form;

namespace {

using console::KeyCode;
using console::PadRight;
using base::operator""_cp;

constexpr std::string_view kMemoryFull = " ACHTUNG:  Speicherplatz für Stammdaten belegt !"_cp;
constexpr std::string_view kFirstHint = " Bei Nummer 980-999 wird 1. Zeile unterstrichen gedruckt !         "_cp;
constexpr std::string_view kAgainHint = "Bitte nochmal eingeben !"_cp;
constexpr std::string_view kConfirmNew = "F2: Alles ok.        F5: Nochmal                     F10: Abbruch"_cp;
constexpr std::string_view kNotStored = "         ABBRUCH:  Datensatz wurde nicht gespeichert !!!           "_cp;
constexpr std::string_view kExistingRecord = "NUMMER BEREITS VORHANDEN / F2: Ändern / F5: Löschen / F10: zurück"_cp;
constexpr std::string_view kChangeNow = "Sie können nun den Datensatz ändern !"_cp;
constexpr std::string_view kConfirmChange = "F2: Ändern               F4: Übernehmen               F10: Abbruch"_cp;
constexpr std::string_view kConfirmDeletion = "Datensatz löschen (J/N) ?"_cp;
constexpr std::string_view kDeleted = "Datensatz wurde gelöscht !                                <TASTE>"_cp;
constexpr std::string_view kUsedBefore = "Diese Speise ist noch in "_cp;
constexpr std::string_view kUsedAfter = " Karten benutzt!"_cp;
constexpr std::string_view kPriceOnlyOffer = "  P: nur Preis ändern"_cp;
constexpr std::string_view kPriceOnlyNow = "Nur Preis ändern: neuen Preis eingeben, Enter übernimmt"_cp;

// The widths to which the messages are filled, each covering the one before.
constexpr std::size_t kHintWidth = 67;
constexpr std::size_t kQuestionWidth = 65;
constexpr std::size_t kUsedClearWidth = 66;
// The refusal with the largest count and the offer fits the row it clears.
static_assert(kUsedBefore.size() + 3 + kUsedAfter.size() + kPriceOnlyOffer.size() <= kUsedClearWidth);
static_assert(kPriceOnlyNow.size() <= kUsedClearWidth);

// What the form holds while an item is entered or changed.
struct ItemForm {
  std::uint16_t number = 0;
  std::uint8_t group = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  double price = 0.0;
};

// Pre: itemCount is below 999. Every occupied slot is counted in itemCount,
// so a free one exists.
int LowestFreeSlot(const store::Tables& tables) { return SlotOfNumber(tables, 0); }

// The text fields, the group (asked again while it is 0, which shows the
// group list) and, but for the text-line group, the price.
void EditItemFields(screen_base::ProgramContext& context, ItemForm& form) {
  pc::Machine& machine = context.machine;
  console::EditTextField(machine, kText1Column, kFirstRow, kText1Width, "", form.text1);
  console::EditTextField(machine, kTextColumn, kText2Row, kLineWidth, "", form.text2);
  console::EditTextField(machine, kTextColumn, kText3Row, kLineWidth, "", form.text3);
  do {
    console::EditByteField(machine, kGroupColumn, kGroupRow, kGroupWidth, "", form.group);
    ShowGroupChoice(context, form.group);
  } while (form.group == 0);
  if (form.group == store::kTextLineGroup) {
    console::WriteAt(context.console(), kPriceLabelColumn, kGroupRow, std::string(kPriceLabelAndFieldWidth, ' '));
  } else {
    context.console().GotoXY(kPriceEditColumn, kGroupRow);
    console::EditPriceField(machine, kPriceDigits, kPriceDecimals, form.price);
  }
}

ItemForm FormOfSlot(screen_base::ProgramContext& context, int slot) {
  const store::ItemEntry& item = context.tables().items[slot];
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  const store::ItemText& text = context.tables().itemTextBuffer;
  return {item.number, item.group, item.text1.Str(), text.text2.Str(), text.text3.Str(), item.price};
}

// The form into the slot's entry and its record of the item text file. The
// entry is whole before the record is written, which the store journals
// with the entry the header file is to take.
void StoreItem(screen_base::ProgramContext& context, int slot, const ItemForm& form) {
  store::Tables& tables = context.tables();
  store::ItemEntry& item = tables.items[slot];
  item.number = form.number;
  item.group = form.group;
  item.text1 = form.text1;
  item.price = form.price;
  tables.itemTextBuffer = {};
  tables.itemTextBuffer.text2 = form.text2;
  tables.itemTextBuffer.text3 = form.text3;
  context.data.SeekItemText(slot);
  screen_base::CompleteWrite(context, [&] { context.data.WriteItemText(); });
}

store::ChangeLog ChangeLogOf(screen_base::ProgramContext& context) { return {context.data, context.currency}; }

void StoreNewItem(screen_base::ProgramContext& context, const ItemForm& form) {
  store::Tables& tables = context.tables();
  const int slot = LowestFreeSlot(tables);
  // What another program left in the free slot belongs to an item gone.
  store::RemoveItemMarks(tables.marks, slot);
  StoreItem(context, slot, form);
  screen_base::CompleteWrite(
      context, [&] { ChangeLogOf(context).WriteNewItem(tables.settings, tables.items[slot], tables.itemTextBuffer); });
  ++tables.itemCount;
  screen_base::SaveCompletedOperation(context);
  UpdateCountBox(context);
}

bool UsedOnCards(screen_base::ProgramContext& context, int slot) {
  return context.tables().items[slot].usageCount != 0;
}

// An item that stands on a card can be neither changed nor deleted: the
// message with its count and what may be offered after it, the beep, and
// the key that answers it, which goes nowhere else.
KeyCode RefuseWhileUsed(screen_base::ProgramContext& context, int slot, std::string_view offer) {
  const std::uint8_t usageCount = context.tables().items[slot].usageCount;
  WriteItemMessage(context, std::string(kUsedClearWidth, ' '));
  WriteItemMessage(
      context, std::string(kUsedBefore) + std::to_string(usageCount) + std::string(kUsedAfter) + std::string(offer));
  console::Beep(context.machine);
  return context.ReadKey();
}

// The price of an item on cards, in its field of the shown record. Its text
// lines name it on the cards' printouts and its group decides their
// account, so they stay as they are. An unchanged price stores nothing.
void ChangePriceOnly(screen_base::ProgramContext& context, int slot) {
  store::Tables& tables = context.tables();
  store::ItemEntry& item = tables.items[slot];
  WriteItemMessage(context, PadRight(kPriceOnlyNow, kUsedClearWidth));
  context.console().GotoXY(kPriceEditColumn, kGroupRow);
  double price = item.price;
  console::EditPriceField(context.machine, kPriceDigits, kPriceDecimals, price);
  if (price == item.price) return;
  item.price = price;
  screen_base::CompleteWrite(context, [&] { ChangeLogOf(context).WritePriceChange(tables.settings, item); });
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

// The first occupied slot holding number, 0 when there is none.
int SlotOfNumber(const store::Tables& tables, std::uint16_t number) {
  // Slots count from 1, which frees 0 to mean not found. A search for number 0 yields the lowest
  // free slot.
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    if (tables.items[slot].number == number) return slot;
  }
  return 0;
}

void UpdateCountBox(screen_base::ProgramContext& context) {
  const int itemCount = context.tables().itemCount;
  console::WriteAt(
      context.console(), 62, 6,
      console::RightAligned(itemCount, 4) + "   frei: " + console::RightAligned(store::kItemSlots - itemCount, 3));
}

void ShowItemRecord(screen_base::ProgramContext& context, int slot) {
  pc::TextConsole& console = context.console();
  const store::ItemEntry& item = context.tables().items[slot];
  console::WriteAt(console, kNumberColumn, kFirstRow, console::RightAligned(item.number, kNumberWidth));
  console::WriteAt(console, kText1Column, kFirstRow, item.text1.View());
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  const store::ItemText& text = context.tables().itemTextBuffer;
  console::WriteAt(console, kTextColumn, kText2Row, text.text2.View());
  console::WriteAt(console, kTextColumn, kText3Row, text.text3.View());
  console::WriteAt(console, kGroupColumn, kGroupRow, console::RightAligned(item.group, kGroupWidth));
  console::WriteAt(console, kPriceShowColumn, kGroupRow,
                   console::FixedAligned(item.price, kPriceDecimals, kPriceShowWidth));
  if (store::MarksInUse(context.tables().marks))
    console::WriteAt(console, kTextColumn, kMarksRow, ItemMarksRow(context.tables(), slot));
}

void NewItem(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  // At or above 999: a header file may claim more items than there are
  // slots, and then no slot may be searched for.
  if (tables.itemCount >= store::kItemSlots) {
    WriteItemMessage(context, kMemoryFull);
    console::Beep(context.machine);
    context.lastKey = context.ReadKey();
    context.lastKey = 0;
    return;
  }
  DrawItemFormLabels(context);
  ItemForm form;
  std::string_view hint = kFirstHint;
  KeyCode ownKey = 0;
  do {
    context.duplicateNumberFound = false;
    WriteItemMessage(context, PadRight(hint, kHintWidth));
    console::EditNumberField(context.machine, kNumberColumn, kFirstRow, kNumberWidth, "", form.number);
    if (form.number == 0) return;
    if (const int slot = SlotOfNumber(tables, form.number); slot != 0) {
      context.currentSlot = slot;
      context.duplicateNumberFound = true;
      return;
    }
    EditItemFields(context, form);
    WriteItemMessage(context, kConfirmNew);
    ownKey = console::ReadKeyUntil(context.machine.keyboard, {console::kF2, console::kF5, console::kF10});
    hint = kAgainHint;
  } while (ownKey == console::kF5);
  if (ownKey == console::kF10) {
    console::Beep(context.machine);
    WriteItemMessage(context, kNotStored);
    context.lastKey = context.ReadKey();
    return;
  }
  StoreNewItem(context, form);
}

void ShowExistingItem(screen_base::ProgramContext& context) {
  DrawItemFormLabels(context);
  WriteItemMessage(context, kExistingRecord);
  ShowItemRecord(context, context.currentSlot);
  KeyCode ownKey = 0;
  ownKey = console::ReadKeyUntil(context.machine.keyboard, {console::kF2, console::kF5, console::kF10});
  if (ownKey == console::kF2) ChangeItem(context);
  if (ownKey == console::kF5) DeleteItem(context);
}

void ChangeItem(screen_base::ProgramContext& context) {
  const int slot = context.currentSlot;
  if (UsedOnCards(context, slot)) {
    // A text line has no price to change.
    const bool priced = context.tables().items[slot].group != store::kTextLineGroup;
    const KeyCode key = RefuseWhileUsed(context, slot, priced ? kPriceOnlyOffer : "");
    if (priced && (key == 'p' || key == 'P')) ChangePriceOnly(context, slot);
    return;
  }
  DrawItemFormLabels(context);
  ItemForm form = FormOfSlot(context, slot);
  do {
    WriteItemMessage(context, PadRight(kChangeNow, kHintWidth));
    context.lastKey = 0;
    EditItemFields(context, form);
    WriteItemMessage(context, kConfirmChange);
    context.lastKey = console::ReadKeyUntil(context.machine.keyboard, {console::kF2, console::kF4, console::kF10});
  } while (context.lastKey == console::kF2);
  if (context.lastKey == console::kF4) {
    StoreItem(context, slot, form);
    screen_base::SaveCompletedOperation(context);
  }
}

void DeleteItem(screen_base::ProgramContext& context) {
  const int slot = context.currentSlot;
  context.lastKey = 0;
  if (UsedOnCards(context, slot)) {
    RefuseWhileUsed(context, slot, "");
    return;
  }
  WriteItemMessage(context, PadRight(kConfirmDeletion, kQuestionWidth));
  context.lastKey = console::ReadKeyUntil(context.machine.keyboard, {'j', 'J', 'n', 'N'});
  if (context.lastKey == 'n' || context.lastKey == 'N') return;
  store::Tables& tables = context.tables();
  --tables.itemCount;
  screen_base::CompleteWrite(context, [&] { ChangeLogOf(context).WriteDeletion(tables.settings, tables.items[slot]); });
  tables.items[slot] = {};
  store::RemoveItemMarks(tables.marks, slot);
  tables.itemTextBuffer = {};
  context.data.SeekItemText(slot);
  screen_base::CompleteWrite(context, [&] { context.data.WriteItemText(); });
  screen_base::SaveCompletedOperation(context);
  UpdateCountBox(context);
  console::Beep(context.machine);
  WriteItemMessage(context, kDeleted);
  context.lastKey = context.ReadKey();
}

}  // namespace masterdata
