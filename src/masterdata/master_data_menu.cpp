#include "masterdata/master_data_menu.h"

namespace masterdata {

void RunMasterDataMenu(app::ProgramContext& /*program*/) {}

}  // namespace masterdata
