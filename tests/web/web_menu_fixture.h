#pragma once

// A house and two cards for the web menu's tests: every kind of entry, a
// dish named like markup, a word too long for a phone's line, a card
// without a title.

#include <string>
#include <vector>

#include "publication/house.h"
#include "publication/menu_document.h"

namespace web_menu_fixture {

using publication::MenuEntry;

inline constexpr const char* kWebAddress = "https://gasthof-linde.example/karte/";
inline constexpr const char* kLongWord = "Donaudampfschifffahrtsgesellschaftskapitänsrahmschnitzelplatte";

inline publication::House House() {
  return {"Gasthof \"Zur Linde\" & Söhne",
          {"Lindenweg 3", "", "79098 Freiburg"},
          "Alle Preise in Euro inkl. MwSt. und Bedienung",
          kWebAddress,
          publication::Paper::kA4};
}

inline std::vector<publication::MenuCard> Cards() {
  publication::MenuCard daily{0, "Tageskarte", {}, {"A Gluten", "C Ei", "2 mit Konservierungsstoff"}};
  daily.entries = {
      {MenuEntry::Kind::kHeading, "Suppen", {}, "", ""},
      {MenuEntry::Kind::kDish, "Grießnockerlsuppe", {"mit Schnittlauch"}, "4,80 €", "A,C"},
      {MenuEntry::Kind::kSpace, "", {}, "", ""},
      {MenuEntry::Kind::kHeading, "Hauptgerichte", {}, "", ""},
      {MenuEntry::Kind::kDish, "<b>&\"", {"<i>nach Art des Hauses</i>"}, "1.234,50 €", "A,2"},
      {MenuEntry::Kind::kDish, kLongWord, {"mit Bratkartoffeln", "und Salat vom Buffet"}, "24,90 €", ""},
      {MenuEntry::Kind::kDish, "Kaiserschmarrn", {}, "", ""},
  };
  publication::MenuCard drinks{7, "Getränke & Säfte", {}, {}};
  drinks.entries = {{MenuEntry::Kind::kDish, "Apfelschorle 0,4 l", {}, "3,20 €", ""}};
  publication::MenuCard untitled{12, "", {}, {}};
  untitled.entries = {{MenuEntry::Kind::kDish, "Wasser", {}, "2,00 €", ""}};
  return {daily, drinks, untitled};
}

}  // namespace web_menu_fixture
