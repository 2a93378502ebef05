#include "app/command_line.h"

#include <string>

#include "console/text_format.h"
#include "platform/cp437.h"
#include "store/tables.h"

namespace app {

using platform::operator""_cp;

void WriteBanner(platform::TextConsole& console) {
  constexpr int kInnerWidth = 70;
  const std::string top = std::string("┌"_cp) + std::string(kInnerWidth, "─"_cp[0]) + std::string("┐"_cp);
  const std::string bottom = std::string("└"_cp) + std::string(kInnerWidth, "─"_cp[0]) + std::string("┘"_cp);
  const std::string inner =
      " TAFELINO.EXE  V " + std::string(store::kProgramVersion) + std::string(8, ' ') + "Tellerwerk";
  console.WriteLine();
  console.WriteLine(top);
  console.WriteLine(std::string("│"_cp) + console::PadRight(inner, kInnerWidth) + std::string("│"_cp));
  console.WriteLine(bottom);
}

}  // namespace app
