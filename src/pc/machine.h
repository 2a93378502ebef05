#pragma once

#include "pc/clock.h"
#include "pc/command_processor.h"
#include "pc/keyboard.h"
#include "pc/printer_port.h"
#include "pc/speaker.h"
#include "pc/text_console.h"
#include "pc/video_memory.h"

namespace pc {

// A key wait ends the printout in progress: what the program printed up to
// it is complete, whether it waits for the next command or for the user to
// change the paper.
class PrintoutEndingKeys : public KeySource {
 public:
  PrintoutEndingKeys(KeySource& keys, PrinterPort& printer) : keys_(keys), printer_(printer) {}
  BiosKey WaitKey() override {
    printer_.EndPrintout();
    return keys_.WaitKey();
  }

 private:
  KeySource& keys_;
  PrinterPort& printer_;
};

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
        printoutEndingKeys_(keys, printer),
        keyboard(printoutEndingKeys_) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VideoMemory video;
  Speaker& speaker;
  Clock& clock;
  PrinterPort& printer;
  CommandProcessor& commandProcessor;
  TextConsole console;

 private:
  PrintoutEndingKeys printoutEndingKeys_;

 public:
  Keyboard keyboard;
};

}  // namespace pc
