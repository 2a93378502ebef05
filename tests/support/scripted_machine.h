#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "pc/machine.h"

namespace testing_support {

// Thrown when the program waits for a key the script does not have, so that
// a test never hangs.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

// What the program did with the speaker and the clock, in order.
struct MachineEvent {
  enum Kind { kSound, kNoSound, kBell, kDelay } kind;
  int value = 0;  // hertz for kSound, milliseconds for kDelay
  friend bool operator==(const MachineEvent&, const MachineEvent&) = default;
};

// A PC driven by a test: keys from a script, a fixed date, and a record of
// beeps, bells and delays. The screen is read back as UTF-8 text.
class ScriptedMachine : private pc::KeySource,
                        private pc::Speaker,
                        private pc::Clock,
                        private pc::PrinterPort,
                        private pc::CommandProcessor {
 public:
  explicit ScriptedMachine(pc::DosDate today = {22, 12, 2026});

  pc::Machine machine;

  // Script: key codes as the screens test them (characters, 300 + scan code).
  ScriptedMachine& Keys(std::initializer_list<console::KeyCode> keys);
  // Script: the characters of a UTF-8 text, each as its CP437 key.
  ScriptedMachine& Type(std::string_view utf8);
  // Script: a hang-up or termination signal arriving while the program waits
  // for its next key; 0 stands for the user's end at the size notice.
  ScriptedMachine& Signal(int signalNumber);
  // Script: something the world does while the program waits for its next
  // key (the user frees disk space, a test looks at the screen); then the
  // script goes on with the key after it.
  ScriptedMachine& Then(std::function<void()> action);
  std::size_t KeysLeft() const { return keys_.size(); }

  // Screen: cells as UTF-8, columns and rows from 1.
  std::string Row(int row) const;
  std::string Text(int column, int row, int length) const;
  std::uint8_t Attr(int column, int row) const { return machine.video.AttrAt(column, row); }

  const std::vector<MachineEvent>& Events() const { return events_; }
  // Beeps of the console toolkit: 1000 Hz, 40 ms, silence.
  int BeepCount() const;
  int BellCount() const;
  int TotalDelayMilliseconds() const;
  void ClearEvents() { events_.clear(); }

  void SetToday(pc::DosDate today) { today_ = today; }

  // Printer: every byte the program sent, and the status bytes it will read,
  // one per query; when they run out the printer stays at the last one (144
  // when none was given).
  const std::string& Printed() const { return printed_; }
  void ClearPrinted() {
    printed_.clear();
    printoutStart_ = 0;
  }
  // The bytes of each completed printout (a destination's jobs), in order,
  // and the title the program had named each with (CP437).
  const std::vector<std::string>& Printouts() const { return printouts_; }
  const std::vector<std::string>& PrintoutTitles() const { return printoutTitles_; }
  ScriptedMachine& PrinterStatuses(std::initializer_list<std::uint8_t> statuses);
  // A printer without paper transport, as a spool file is.
  void PrintToSpoolFile() { feedsPaper_ = false; }
  // From the given write on (counted from 1), the printer refuses every write.
  void FailPrinterWritesFrom(int writeNumber) { failingWrite_ = writeNumber; }
  // From now on the printer cannot deliver a printout at its end: the bytes
  // are dropped, and the failure's reason is the text (CP437, may be empty).
  void FailPrintoutEnds(std::string reason) { endFailure_ = std::move(reason); }
  // The reason the printer gives from now on for a status other than 144
  // (CP437; empty for none).
  void GiveStatusReason(std::string reason) { statusReason_ = std::move(reason); }
  // The printouts go to the given port (a host's printer on test files) and
  // no longer to the scripted printer above, and so do PDF documents, which
  // the scripted printer does not take.
  void UsePrinter(pc::PrinterPort* printer) { printer_ = printer; }

  // Command processor: every run as "programFile commandLine"; the runs,
  // the reads from a drive and the restores go to the given processor (a
  // host one on test directories); when none is given the runs succeed
  // silently, and no drive holds a file to read or restore.
  const std::vector<std::string>& CommandsRun() const { return commandsRun_; }
  void UseCommandProcessor(pc::CommandProcessor* processor) { commandProcessor_ = processor; }

 private:
  pc::BiosKey WaitKey() override;
  void Sound(std::uint16_t hertz) override { events_.push_back({MachineEvent::kSound, hertz}); }
  void NoSound() override { events_.push_back({MachineEvent::kNoSound, 0}); }
  void Bell() override { events_.push_back({MachineEvent::kBell, 0}); }
  void Delay(std::uint16_t milliseconds) override { events_.push_back({MachineEvent::kDelay, milliseconds}); }
  pc::DosDate Today() override { return today_; }
  bool Write(std::string_view bytes) override;
  std::uint8_t Status() override;
  bool Flush() override { return printer_ == nullptr || printer_->Flush(); }
  bool EndPrintout() override;
  std::string_view FailureReason() const override;
  void NamePrintout(std::string_view title) override;
  bool FeedsPaper() const override { return printer_ != nullptr ? printer_->FeedsPaper() : feedsPaper_; }
  bool HoldsRefusedBytes() const override { return printer_ != nullptr && printer_->HoldsRefusedBytes(); }
  void AbandonPrintout() override;
  pc::PdfDocumentResult PrintPdfDocument(const std::string& path, std::string_view title) override {
    return printer_ != nullptr ? printer_->PrintPdfDocument(path, title) : pc::PdfDocumentResult{};
  }
  int Run(pc::TextConsole& console, std::string_view programFile, std::span<const std::string> commandLines) override;
  std::optional<DriveFile> ReadFromDrive(char drive, std::string_view name) override;
  int RestoreFromDrive(pc::TextConsole& console, char drive, std::span<const std::string_view> stems) override;

  // A key code, a signal number marked by kSignalMark, or the index of an
  // action marked by kActionMark.
  static constexpr std::uint32_t kSignalMark = 0x10000;
  static constexpr std::uint32_t kActionMark = 0x20000;
  std::deque<std::uint32_t> keys_;
  std::vector<std::function<void()>> actions_;
  std::vector<MachineEvent> events_;
  pc::DosDate today_;
  std::string printed_;
  std::size_t printoutStart_ = 0;
  std::vector<std::string> printouts_;
  std::vector<std::string> printoutTitles_;
  std::string title_;
  std::deque<std::uint8_t> statuses_;
  std::uint8_t lastStatus_ = 144;
  int writes_ = 0;
  int failingWrite_ = 0;
  std::optional<std::string> endFailure_;
  std::string statusReason_;
  bool feedsPaper_ = true;
  pc::PrinterPort* printer_ = nullptr;
  std::vector<std::string> commandsRun_;
  pc::CommandProcessor* commandProcessor_ = nullptr;
};

}  // namespace testing_support
