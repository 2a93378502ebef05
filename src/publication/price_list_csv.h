#pragma once

#include <string>

#include "publication/menu_builder.h"
#include "store/tables.h"

namespace publication {

// The price list as a table for a spreadsheet with German settings: every
// item in number order, one row each after the header row
//   Nummer;Gruppe;Warengruppe;Zeile 1;Zeile 2;Zeile 3;Preis;Allergene;Zusatzstoffe
// UTF-8 after a byte-order mark, fields separated by ';', rows ended by
// CR LF, a field quoted as RFC 4180 quotes it where it holds ';', '"', CR
// or LF or begins or ends with a blank (its quotes doubled). The texts
// without the blanks a field leaves at its end; the price with a decimal
// comma and two decimals, no currency and no thousands separator
// ("1234,50"), empty for no price and for a text line; the allergens'
// codes ("A,C,G", or "keine") and the additives' numbers ("2,9") of the
// item's confirmed marks.
std::string PriceListCsv(const store::Tables& tables, const ItemTextOf& itemText);

}  // namespace publication
