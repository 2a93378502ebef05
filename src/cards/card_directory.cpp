#include "cards/card_directory.h"

namespace cards {

void RunCardDirectory(app::ProgramContext& /*program*/) {}

}  // namespace cards
