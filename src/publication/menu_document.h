#pragma once

#include <string>
#include <vector>

namespace publication {

// A card as the outputs for today's tables and the web set it: its texts
// in UTF-8, the prices already in words of the house's currency. What the
// typeset PDF, the web page and the price list share.

// One entry of a card, in the card's order.
struct MenuEntry {
  enum class Kind {
    kDish,     // a dish or drink: name, further lines, price, codes
    kHeading,  // a text line (group 35): name only
    kSpace,    // an empty line ("Leerzeile")
  };
  Kind kind = Kind::kDish;
  std::string name;                // the first line, without trailing blanks
  std::vector<std::string> lines;  // the non-empty further lines
  std::string price;               // "12,50 €"; empty for no price
  std::string codes;               // "A,C,G,2": the confirmed marks; empty for none
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

struct MenuCard {
  int number = 0;  // 0: the daily card
  std::string title;
  std::vector<MenuEntry> entries;
  // The explanation of every code the card uses, in the order of the codes
  // ("A Gluten", "2 mit Konservierungsstoff").
  std::vector<std::string> legend;
  friend bool operator==(const MenuCard&, const MenuCard&) = default;
};

}  // namespace publication
