#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "store/item_marks.h"
#include "store/tables.h"

namespace printout_marks {

// Marks by the codes of the first-run lists: allergens by their letters,
// additives by their numbers.
inline store::ItemMarks Marks(const store::MarkTable& marks, std::initializer_list<std::string_view> allergens,
                              std::initializer_list<int> additives = {}) {
  store::ItemMarks item;
  for (const std::string_view code : allergens) item.allergens |= 1U << store::FindAllergen(marks, code).value();
  for (const int number : additives) item.additives |= 1U << store::FindAdditive(marks, number).value();
  return item;
}

// The slot's marks, confirmed for the item in it.
inline void Confirm(store::Tables& tables, int slot, std::initializer_list<std::string_view> allergens,
                    std::initializer_list<int> additives = {}) {
  store::ConfirmItemMarks(tables.marks, slot, Marks(tables.marks, allergens, additives));
}

// The slot's marks as the load leaves an entry made for another item.
inline void LeaveUnconfirmed(store::Tables& tables, int slot, std::initializer_list<std::string_view> allergens,
                             std::initializer_list<int> additives = {}) {
  Confirm(tables, slot, allergens, additives);
  tables.marks.items[slot].state = store::ItemMarks::State::kUnconfirmed;
  tables.marks.recorded[slot] = {static_cast<std::uint16_t>(tables.items[slot].number + 1), tables.items[slot].text1};
}

}  // namespace printout_marks
