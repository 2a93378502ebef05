#pragma once

#include <string>
#include <vector>

#include "publication/house.h"
#include "publication/menu_document.h"

namespace web {

// One file of the web menu: its name in the menu's directory and its bytes.
struct WebFile {
  std::string name;
  std::string bytes;
  friend bool operator==(const WebFile&, const WebFile&) = default;
};

// The web menu of the cards, in the cards' order: a page of each
// ("tageskarte.html" for the daily card, "karte-NN.html" for menu card
// NN), "index.html" linking them, and, when the house has a web address,
// its QR code as "qr.svg" and "qr.png" for the tables' stands (the index
// shows it inline). Each page is self-contained HTML5 in UTF-8 without a
// script; every text of the house and the cards is HTML-escaped. The file
// names come from the card numbers alone. Throws std::invalid_argument for
// a number outside 0..99 or a card given twice, and std::runtime_error for
// an address too long for a QR code.
std::vector<WebFile> WebMenu(const publication::House& house, const std::vector<publication::MenuCard>& cards);

// Replaces each file in the directory, made when missing, atomically:
// every file is written and synced before the first one is renamed into
// place. Throws std::runtime_error with a one-line reason that names the
// file.
void WriteWebMenu(const std::string& directory, const std::vector<WebFile>& files);

}  // namespace web
