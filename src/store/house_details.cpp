/*
 * Gives the house's texts one interface keyed by HouseText, so that callers can loop over them
 * although the fields are ShortTexts of different capacities. Reading, setting and the capacity
 * all go through WithField, the one place that maps a key to its field.
 */
#include "store/house_details.h"

namespace store {

namespace {

// Rests on the three address enumerators being consecutive: kAddress1 gives 0, kAddress3 gives 2.
constexpr int AddressLine(HouseText text) { return static_cast<int>(text) - static_cast<int>(HouseText::kAddress1); }

// The text's field; visit is called with it as the ShortText it is.
template <typename Details, typename Visit>
decltype(auto) WithField(Details& house, HouseText text, Visit visit) {
  switch (text) {
    case HouseText::kName:
      return visit(house.name);
    case HouseText::kFooter:
      return visit(house.footer);
    case HouseText::kWebAddress:
      return visit(house.webAddress);
    case HouseText::kWebFolder:
      return visit(house.webFolder);
    case HouseText::kAddress1:
    case HouseText::kAddress2:
    case HouseText::kAddress3:
      break;
  }
  return visit(house.address[static_cast<std::size_t>(AddressLine(text))]);
}

}  // namespace

std::size_t CapacityOf(HouseText text) {
  // Only the field's type matters here, so an empty house will do.
  const HouseDetails house;
  return WithField(house, text, [](const auto& field) { return field.kCapacity; });
}

std::string_view TextOf(const HouseDetails& house, HouseText text) {
  return WithField(house, text, [](const auto& field) { return field.View(); });
}

void SetText(HouseDetails& house, HouseText text, std::string_view value) {
  WithField(house, text, [&](auto& field) { field = value; });
}

}  // namespace store
