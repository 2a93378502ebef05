#pragma once

#include <string>
#include <string_view>

#include "store/item_marks.h"
#include "store/tables.h"

namespace store {

// The marks file "tafelino.alg": the code lists and the marks of the items,
// CP437 lines, each ended by CR LF.
//
//   Allergene
//   A Gluten                     14 lines: the code, one blank, the text
//   ...
//   Zusatzstoffe
//   1 mit Farbstoff              0 to 20 lines: the number, one blank, the text
//   ...
//   Speisen
//   12;112;A,C,G;2,9;Wiener Schnitzel
//
// An item's line holds its slot, the number and first line of the item the
// marks were entered for, its allergens' codes (or "keine") and its
// additives' numbers, in ascending slot order. The first line comes last,
// as it is, so that it may hold any character.
std::string FormatMarksFile(const Tables& tables);

// What a load of the file found beside the marks.
struct MarksFileLoad {
  // Entries whose slot is free now: their item was deleted by another
  // program. They are left out, and the next save drops them.
  int entriesOfFreeSlots = 0;
};

// Reads the file into tables.marks. An entry for the item in its slot is
// confirmed; one for another number or first line stays unconfirmed with
// the item it names. Pre: tables.items holds the header file's items.
// Throws RunTimeError: a file that ends before its lists (100), a list
// line or an item line that does not read as above, a code or number used
// twice, a slot out of order, a code no list has (201).
MarksFileLoad ParseMarksFile(std::string_view bytes, Tables& tables);

}  // namespace store
