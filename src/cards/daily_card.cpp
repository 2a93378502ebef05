#include "cards/daily_card.h"

namespace cards {

void RunDailyCard(app::ProgramContext& /*program*/) {}

}  // namespace cards
