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
//   1 mit Farbstoff              0 to 20 lines in ascending number: the
//   ...                          number, one blank, the text
//   Speisen
//   001;012;A.C...G.......;.x..................;Wiener Schnitzel
//   002;014;--------------;....................;Salat
//
// An item's line, in ascending slot order: its slot and the number of the
// item the marks were entered for, 3 digits each; one column for each
// allergen of the list, in its order, showing the code's first character
// where the item contains it, '.' where not, '-' in every column for
// "keine"; one column for each place of the additive list, in its order, 'x'
// where the item contains the additive, '.' where not (20 columns, those
// beyond the list '.'); then the item's first line as it was, so that it
// may hold any character. The columns keep a line's fields at fixed places,
// which lets a load read a thousand of them in little more time than their
// bytes take to read.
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
