#include "settings/program_settings_screen.h"

namespace settings {

void EditProgramSettings(app::ProgramContext& /*program*/) {}

}  // namespace settings
