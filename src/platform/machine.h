#pragma once

#include "platform/clock.h"
#include "platform/command_processor.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"
#include "platform/speaker.h"
#include "platform/text_console.h"
#include "platform/video_memory.h"

namespace platform {

// The PC the program runs on, as one bundle: the host (terminal or test
// script) supplies the key source, the speaker, the clock, the printer port
// and the command processor; the video memory, the teletype console and the
// DOS key stream are the same for all.
class Machine {
 public:
  Machine(KeySource& keys, Speaker& speaker, Clock& clock, PrinterPort& printer, CommandProcessor& commandProcessor)
      : speaker(speaker),
        clock(clock),
        printer(printer),
        commandProcessor(commandProcessor),
        console(video, speaker),
        keyboard(keys) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VideoMemory video;
  Speaker& speaker;
  Clock& clock;
  PrinterPort& printer;
  CommandProcessor& commandProcessor;
  TextConsole console;
  Keyboard keyboard;
};

}  // namespace platform
