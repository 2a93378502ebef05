#pragma once

#include <string>

#include "store/tables.h"

namespace masterdata {

// What the item screen's record form shows on its row 15 of the marks of
// the item in a slot, 65 characters wide: "Allergene: A,C,G   Zusatzstoffe: 2",
// "Allergene: keine", "Allergene: noch nicht erfasst" for a dish without
// marks, "(nicht bestätigt)" after marks entered for another item. Blank
// for a text line without marks, and for every item while the data set
// has no marks at all, so that the form stays as it always was.
std::string ItemMarksRow(const store::Tables& tables, int slot);

}  // namespace masterdata
