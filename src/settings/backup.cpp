#include "settings/backup.h"

namespace settings {

void BackupData(app::ProgramContext& /*program*/) {}

}  // namespace settings
