#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The numbers of the data text files. Readers allow blanks around a number
// and an explicit sign; they give nothing for a line that holds anything else
// or a value out of range.

// A decimal integer.
std::optional<std::int64_t> ParseInteger(std::string_view text);

// A decimal number in fixed or exponent notation ("12", "12.5", "1.25E+01")
// into value; false, value undefined, for anything else. Out of range: a
// magnitude above 1.7976931348E+308, the largest that FormatPrice writes so
// that it reads back. (An out-parameter: the loader reads a price from every
// item block, and a returned optional<double> costs a store-forwarding stall
// on each.)
bool ParseDecimal(std::string_view text, double& value);

// A price as the header file holds it: 17 characters of exponent notation,
// the sign place (blank or "-"), one digit, ".", ten digits, "E", the
// exponent's sign and two digits; 12.5 is " 1.2500000000E+01". Independent
// of the locale.
std::string FormatPrice(double price);

}  // namespace store
