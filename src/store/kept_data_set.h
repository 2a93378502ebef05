#pragma once

#include <string>
#include <string_view>

#include "store/data_store.h"

namespace store {

// A copy of the data set's files as they are on disk, kept in a new folder
// of the data directory before an operation that changes all of them: the
// folder is the prefix, then the date and time ("2027-01-04-1130"), and a
// number after it when one of the same minute is there. Every data file
// the directory holds is copied under its name, each copy synced, then the
// folder. The backup copies only files, so it does not take the folder
// along. Returns the folder's name. A failure throws RunTimeError (101)
// naming the file or the folder; the copies made so far stay, as a copy
// the user may remove. Pre: the data are saved.
std::string KeepDataSetCopy(const DataStore& data, std::string_view prefix);

}  // namespace store
