#pragma once

#include <string>
#include <vector>

#include "publication/house.h"
#include "publication/menu_document.h"

namespace typesetting {

// A group of the price list by the entrance: its heading and its items
// (dishes with their prices; a heading item as a line of its own, a space
// as an empty line; further lines and codes are not shown).
struct PriceListGroup {
  std::string name;
  std::vector<publication::MenuEntry> items;
};

// The least type size of the items, in points, that the list is set in.
inline constexpr double kLeastPriceListSize = 14;

// The price list that hangs by the entrance: one A4 page, the house's name
// at the top, each group's heading and its items with a dot leader from
// name to price, the house's footer at the bottom; in the largest type, in
// whole points, in which every line fits the width and the whole the page.
// Throws std::runtime_error when the list does not fit even at
// kLeastPriceListSize, when the fonts are missing or the file cannot be
// written.
void WriteEntrancePriceList(const publication::House& house, const std::vector<PriceListGroup>& groups,
                            const std::string& path);

}  // namespace typesetting
