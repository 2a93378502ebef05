#pragma once

#include "publication/house.h"
#include "typesetting/type_style.h"
#include "typesetting/typeset_document.h"

namespace typesetting {

// The faces and sizes of a typeset card.
struct CardStyles {
  TypeStyle houseName;
  TypeStyle address;
  TypeStyle title;
  TypeStyle heading;
  TypeStyle dishName;
  TypeStyle price;
  TypeStyle lines;  // a dish's further lines
  TypeStyle codes;
  TypeStyle legend;
  TypeStyle footer;
};

// A card's page: its size, the margin on every side, the side of the QR
// code with its quiet zone, and its type.
struct CardLayout {
  PageSize page;
  double margin = 0;
  double qrSide = 0;
  CardStyles styles;
};

const CardLayout& CardLayoutFor(publication::Paper paper);

}  // namespace typesetting
