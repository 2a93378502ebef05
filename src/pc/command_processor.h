#pragma once

#include <string_view>

#include "pc/text_console.h"

namespace pc {

// The DOS command processor run as a child process: the program waits for
// its end; what it prints appears on the program's console.
class CommandProcessor {
 public:
  virtual ~CommandProcessor() = default;

  // programFile: the command processor's file (a DOS path such as
  // "c:\command.com"); commandLine: such as "/C copy speisen*.* A:".
  // Returns its exit status: 0 when everything it was asked to do was done.
  virtual int Run(TextConsole& console, std::string_view programFile, std::string_view commandLine) = 0;
};

}  // namespace pc
