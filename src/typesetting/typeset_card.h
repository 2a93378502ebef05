#pragma once

#include <string>

#include "publication/house.h"
#include "publication/menu_document.h"
#include "publication/qr_matrix.h"

namespace typesetting {

// The card as a typeset PDF on the house's paper (A4 or A5), in DejaVu
// Serif and Sans: the house's name, address and the card's title at the
// head of the first page; each dish in bold with a dot leader to its price
// at the right and its codes in small type after the name, its further
// lines below it; headings and space as the card has them; the legend of
// the codes and the house's footer at the foot of the last page. A page
// breaks between dishes, never inside one, and never between a heading and
// the dish after it. With qr, the code stands in the top right corner of
// the first page.
// Throws std::runtime_error with a one-line reason when the fonts are
// missing or the file cannot be written; the old file then stays.
void WriteTypesetCard(const publication::House& house, const publication::MenuCard& card,
                      const publication::QrMatrix* qr, const std::string& path);

}  // namespace typesetting
