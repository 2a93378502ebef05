#pragma once

#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

// The house file "tafelino.hau": the house's details, one line each in this
// order, the field's name, '=' and its text (CP437, each line ended by
// CR LF):
//
//   Name=Gasthaus zur Linde          up to 40 characters
//   Adresse1=Lindenstraße 4          three lines of up to 40 characters
//   Adresse2=12345 Musterstadt
//   Adresse3=
//   Fusszeile=Alle Preise in Euro    up to 64 characters
//   Webadresse=https://...           up to 64 characters
//   Webordner=                       up to 64 characters; empty: DATA/web
//   Papier=A4                        A4 or A5
//
// A text may be empty, but holds no control character.
std::string FormatHouseFile(const HouseDetails& house);

// Throws RunTimeError naming the line: a file that ends before its last
// line (100), a line of another field or order, a text too long or with a
// control character, a paper other than A4 or A5, a line after the last
// (201).
HouseDetails ParseHouseFile(std::string_view bytes);

}  // namespace store
