#include "screen_base/data_saving.h"

#include <utility>

#include "screen_base/save_failure_dialog.h"
#include "store/run_time_error.h"

namespace screen_base {

namespace {

// Runs save until it succeeds (true) or the user gives up after a failed
// write (false, or the failure thrown on for kEndUnsaved). Failures other
// than a write are not the user's to put right.
template <typename Save>
bool SaveUntilDoneOrGivenUp(ProgramContext& context, SaveGiveUp giveUp, Save save) {
  for (;;) {
    try {
      save();
      return true;
    } catch (const store::RunTimeError& failure) {
      if (failure.ErrorCode() != store::RunTimeError::kDiskWrite) throw;
      if (AskToRetrySave(context, failure, giveUp)) continue;
      if (giveUp == SaveGiveUp::kEndUnsaved) throw;
      return false;
    }
  }
}

}  // namespace

void CompleteWrite(ProgramContext& context, const std::function<void()>& write) {
  bool written = false;
  SaveUntilDoneOrGivenUp(context, SaveGiveUp::kLater, [&] {
    // The first try is the write itself; the store keeps what it could not
    // write, and each further try writes that.
    if (std::exchange(written, true)) {
      context.data.WritePending();
    } else {
      write();
    }
  });
}

bool SaveCompletedOperation(ProgramContext& context) {
  return SaveUntilDoneOrGivenUp(context, SaveGiveUp::kLater, [&] { context.data.SaveTables(); });
}

bool SaveDataForBackup(ProgramContext& context) {
  return SaveUntilDoneOrGivenUp(context, SaveGiveUp::kCancelBackup, [&] { context.data.SaveData(); });
}

bool SaveDataForRestore(ProgramContext& context) {
  return SaveUntilDoneOrGivenUp(context, SaveGiveUp::kCancelRestore, [&] { context.data.SaveData(); });
}

void SaveDataAtShutdown(ProgramContext& context) {
  SaveUntilDoneOrGivenUp(context, SaveGiveUp::kEndUnsaved, [&] { context.data.SaveData(); });
}

}  // namespace screen_base
