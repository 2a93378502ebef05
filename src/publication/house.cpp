/*
 * Converts the stored house details from CP437 into the UTF-8 form used for publication, leaving
 * out empty address lines.
 */
#include "publication/house.h"

#include "base/cp437.h"

namespace publication {

House HouseOf(const store::HouseDetails& details) {
  House house;
  house.name = base::Cp437ToUtf8(details.name.View());
  for (const auto& line : details.address) {
    if (!line.Empty()) house.address.push_back(base::Cp437ToUtf8(line.View()));
  }
  house.footer = base::Cp437ToUtf8(details.footer.View());
  house.webAddress = base::Cp437ToUtf8(details.webAddress.View());
  // Any stored value other than kA5 becomes A4.
  house.paper = details.paper == store::Paper::kA5 ? Paper::kA5 : Paper::kA4;
  return house;
}

}  // namespace publication
