#pragma once

#include <cstdint>

#include "screen_base/program_context.h"
#include "store/tables.h"

namespace masterdata {

// F2 on the item screen: asks the fields of a new item and stores it in the
// lowest free slot; a number that exists sets currentSlot and
// duplicateNumberFound and returns at once.
void NewItem(screen_base::ProgramContext& context);

// The record of currentSlot with F2 change, F5 delete, F10 back.
void ShowExistingItem(screen_base::ProgramContext& context);

// Edits everything of currentSlot but its number; refused while the item
// stands on a card, where P after the refusal changes its price alone (not
// of a text line, which has none).
void ChangeItem(screen_base::ProgramContext& context);

// Deletes currentSlot after J; refused while the item stands on a card.
void DeleteItem(screen_base::ProgramContext& context);

// The main menu's count box, which stays visible above the item screen:
// itemCount and the free slots at column 62, row 6.
void UpdateCountBox(screen_base::ProgramContext& context);

// The first slot holding number, 0 when there is none; for number 0, the
// first free slot.
int SlotOfNumber(const store::Tables& tables, std::uint16_t number);

// The fields of a slot in the record form: number, the three text lines
// (the second and third read from the item text file into itemTextBuffer),
// group and price. The labels are not written.
void ShowItemRecord(screen_base::ProgramContext& context, int slot);

}  // namespace masterdata
