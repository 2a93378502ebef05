#pragma once

#include <string>
#include <vector>

#include "store/tables.h"

namespace publication {

enum class Paper { kA4, kA5 };

// The house's details as the typeset card, the web menu and the entrance
// price list show them, in UTF-8; an empty text is left out.
struct House {
  std::string name;
  std::vector<std::string> address;  // up to three lines
  std::string footer;                // "Alle Preise in Euro inkl. MwSt. und Bedienung"
  std::string webAddress;            // the web menu's address, for its QR code
  Paper paper = Paper::kA4;
  friend bool operator==(const House&, const House&) = default;
};

// The details the data set holds, in UTF-8; the empty address lines are
// left out.
House HouseOf(const store::HouseDetails& details);

}  // namespace publication
