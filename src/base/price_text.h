#pragma once

#include <string>
#include <string_view>

namespace base {

// A price as German text for outputs that are not ESC/P (UTF-8): a decimal
// comma, a point between thousands, two decimals, then a blank and the
// currency, EUR as the euro sign: "6,50 €", "1.234,50 €", "-0,05 DM".
// currency: the CP437 text the printouts write ("EUR", "DM", "Fr.").
std::string GermanPriceUtf8(double price, std::string_view currency);

}  // namespace base
