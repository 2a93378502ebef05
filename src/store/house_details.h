#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/short_text.h"

namespace store {

// The house's details that the published cards show: its name and address,
// the line below the prices, the web menu's address and folder, and the
// paper of the typeset cards. CP437, as every text of the tables; all empty
// and A4 while the data set has none.
enum class Paper : std::uint8_t { kA4, kA5 };
inline constexpr int kHouseAddressLines = 3;
inline constexpr std::size_t kHouseLineLength = 40;  // the name and each address line
inline constexpr std::size_t kHouseLongLength = 64;  // the footer, the web menu's address and folder

struct HouseDetails {
  ShortText<kHouseLineLength> name;
  std::array<ShortText<kHouseLineLength>, kHouseAddressLines> address;
  ShortText<kHouseLongLength> footer;      // "Alle Preise in Euro inkl. MwSt. und Bedienung"
  ShortText<kHouseLongLength> webAddress;  // the URL the web menu is reached at
  ShortText<kHouseLongLength> webFolder;   // empty: the folder "web" of the data directory
  Paper paper = Paper::kA4;
  friend bool operator==(const HouseDetails&, const HouseDetails&) = default;
};

// The texts of the details, one by one, for the file and the screen that
// go through them in this order.
enum class HouseText : std::uint8_t { kName, kAddress1, kAddress2, kAddress3, kFooter, kWebAddress, kWebFolder };
inline constexpr std::array<HouseText, 7> kHouseTexts = {
    HouseText::kName,   HouseText::kAddress1,   HouseText::kAddress2, HouseText::kAddress3,
    HouseText::kFooter, HouseText::kWebAddress, HouseText::kWebFolder};

std::size_t CapacityOf(HouseText text);
std::string_view TextOf(const HouseDetails& house, HouseText text);
// A longer text keeps its first CapacityOf(text) characters.
void SetText(HouseDetails& house, HouseText text, std::string_view value);

}  // namespace store
