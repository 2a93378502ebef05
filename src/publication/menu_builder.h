#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "publication/menu_document.h"
#include "store/tables.h"

namespace publication {

// The second and third line of the item in a slot, however the caller
// reads the item text file (a record at a time, or from a snapshot).
using ItemTextOf = std::function<store::ItemText(int slot)>;

// The card with its entries in the content's order. currency: the CP437
// text the printouts write beside the prices ("EUR" becomes "€"). The
// daily card is titled "Tageskarte", a menu card by its own title.
MenuCard BuildMenuCard(const store::Tables& tables, int card, const store::CardContent& content,
                       const ItemTextOf& itemText, std::string_view currency);

// The item in a slot as an entry of a card or of a price list.
MenuEntry BuildMenuEntry(const store::Tables& tables, int slot, const ItemTextOf& itemText, std::string_view currency);

// The menu cards a restaurant prints: in use (a title) and given a page,
// in ascending number.
std::vector<int> PrintedMenuCards(const store::Tables& tables);

}  // namespace publication
