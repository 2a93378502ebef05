#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/cp437.h"
#include "screen_base/program_context.h"

namespace printout_cards {

// The daily card's entries in the card buffer, where its printout reads
// them, and the lines they take.
inline void PlaceOnDailyCard(store::Tables& tables, std::initializer_list<int> slots, std::uint8_t linesUsed) {
  store::CardContent& content = tables.cardContentBuffer;
  content = {};
  for (const int slot : slots) content.itemSlot[++content.entryCount] = static_cast<std::uint16_t>(slot);
  tables.cards[0].linesUsed = linesUsed;
}

// A card's record, written to the card content file; the buffer is left
// empty.
inline void WriteCardRecord(screen_base::ProgramContext& context, int card, const store::CardContent& content) {
  context.tables().cardContentBuffer = content;
  context.data.SeekCardContent(card);
  context.data.WriteCardContent();
  context.tables().cardContentBuffer = {};
}

// A menu card for the card page printout: its place on the page, its
// entries, and its title (UTF-8), printed as the heading unless empty.
inline void PutCard(screen_base::ProgramContext& context, int card, std::uint8_t page, std::uint8_t startLine,
                    std::initializer_list<int> slots, std::string_view title) {
  store::CardHeader& header = context.tables().cards[card];
  header.title = base::Utf8ToCp437(title);
  header.page = page;
  header.startLine = startLine;
  header.printHeading = !title.empty();
  store::CardContent content;
  for (const int slot : slots) content.itemSlot[++content.entryCount] = static_cast<std::uint16_t>(slot);
  WriteCardRecord(context, card, content);
}

}  // namespace printout_cards
