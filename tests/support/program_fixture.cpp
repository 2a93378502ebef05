/*
 * Sets the default tables before LoadData runs, and passes item texts through the one shared
 * itemTextBuffer, so PutItem and ItemTextOf both seek to the slot first and overwrite whatever the
 * buffer held.
 */
#include "support/program_fixture.h"

#include "base/cp437.h"

namespace testing_support {

ProgramFixture::ProgramFixture(pc::DosDate today) : pc(today), context(pc.machine, dir.Path()) {
  context.cells.SelectVideoSegment();
  store::SetDefaults(context.tables(), today);
  context.data.LoadData();
}

void ProgramFixture::PutItem(int slot, std::uint16_t number, std::string_view text1, std::uint8_t group, double price,
                             std::string_view text2, std::string_view text3) {
  store::Tables& tables = context.tables();
  store::ItemEntry& item = tables.items[slot];
  // Number 0 marks a free slot, so putting an item over an occupied one leaves itemCount as it
  // was.
  if (item.number == 0) ++tables.itemCount;
  item.number = number;
  item.group = group;
  item.text1 = base::Utf8ToCp437(text1);
  item.price = price;
  tables.itemTextBuffer.text2 = base::Utf8ToCp437(text2);
  tables.itemTextBuffer.text3 = base::Utf8ToCp437(text3);
  context.data.SeekItemText(slot);
  context.data.WriteItemText();
}

store::ItemText ProgramFixture::ItemTextOf(int slot) {
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  return context.tables().itemTextBuffer;
}

}  // namespace testing_support
