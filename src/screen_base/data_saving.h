#pragma once

#include <functional>

#include "screen_base/program_context.h"

namespace screen_base {

// Writing the tables, with the save failure dialog when a write fails: the
// user frees space or puts the fault right and tries again, or gives up,
// and the data in memory stay until then.

// A write of a record or a change log record within an operation. When it
// fails, Enter writes what the store kept of it, ESC leaves that for the
// next save and the operation goes on with the data in memory.
void CompleteWrite(ProgramContext& context, const std::function<void()>& write);

// After an operation of the user is complete: the table files it changed.
// Giving up goes on with the data kept in memory for the next save. True
// when the files were written.
bool SaveCompletedOperation(ProgramContext& context);

// SaveData before the backup's copy, or before a restore's copy over the
// data files. False when the user gave the copy up; then the data are still
// in memory and the record files open.
bool SaveDataForBackup(ProgramContext& context);
bool SaveDataForRestore(ProgramContext& context);

// SaveData at the end of the program. When the user ends without saving,
// the failure is thrown on, so that the program ends with its report.
void SaveDataAtShutdown(ProgramContext& context);

}  // namespace screen_base
