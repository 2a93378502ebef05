/*
 * Plays keyboard, speaker, clock, printer and command processor for a machine, driven by a script.
 * A single queue holds keys, signals and actions in the order the test added them, told apart by
 * mark bits, and WaitKey consumes it. Printer calls go to printer_ and commands to
 * commandProcessor_ when one is set; otherwise they are recorded or answered from scripted values.
 * The counting methods at the end read the recorded events_.
 */
#include "support/scripted_machine.h"

#include "base/cp437.h"
#include "pc/termination.h"

namespace testing_support {

ScriptedMachine::ScriptedMachine(pc::DosDate today)
    : machine(static_cast<pc::KeySource&>(*this), static_cast<pc::Speaker&>(*this), static_cast<pc::Clock&>(*this),
              static_cast<pc::PrinterPort&>(*this), static_cast<pc::CommandProcessor&>(*this)),
      today_(today) {}

ScriptedMachine& ScriptedMachine::Keys(std::initializer_list<console::KeyCode> keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  return *this;
}

ScriptedMachine& ScriptedMachine::Type(std::string_view utf8) {
  // The cast keeps a CP437 byte such as 0x84 at 0x84; a signed char would widen to 0xFFFFFF84 and
  // set the mark bits as well.
  for (const char c : base::Utf8ToCp437(utf8)) keys_.push_back(static_cast<unsigned char>(c));
  return *this;
}

ScriptedMachine& ScriptedMachine::Signal(int signalNumber) {
  keys_.push_back(kSignalMark | static_cast<std::uint32_t>(signalNumber));
  return *this;
}

ScriptedMachine& ScriptedMachine::Then(std::function<void()> action) {
  // The low 16 bits carry the index in actions_, so its size has to be read before the push: the
  // first action gets 0.
  keys_.push_back(kActionMark | static_cast<std::uint32_t>(actions_.size()));
  actions_.push_back(std::move(action));
  return *this;
}

pc::BiosKey ScriptedMachine::WaitKey() {
  // Actions run on the way to the next key and are not returned as keys; several in a row all run,
  // even at the end of the script, before ScriptExhausted is thrown.
  while (!keys_.empty() && (keys_.front() & kActionMark)) {
    const std::uint32_t action = keys_.front() & 0xFFFF;
    keys_.pop_front();
    actions_[action]();
  }
  if (keys_.empty()) throw ScriptExhausted();
  const std::uint32_t entry = keys_.front();
  keys_.pop_front();
  if (entry & kSignalMark) throw pc::TerminationRequested(static_cast<int>(entry & 0xFFFF));
  const auto key = static_cast<console::KeyCode>(entry);
  // An extended key comes back as a zero and its distance from kExtendedKeyBase: base + 59 gives
  // {0, 59}. Any other key gives {key, 0}.
  if (key >= console::kExtendedKeyBase) {
    return {0, static_cast<std::uint8_t>(key - console::kExtendedKeyBase)};
  }
  return {static_cast<std::uint8_t>(key), 0};
}

ScriptedMachine& ScriptedMachine::PrinterStatuses(std::initializer_list<std::uint8_t> statuses) {
  statuses_.insert(statuses_.end(), statuses.begin(), statuses.end());
  return *this;
}

bool ScriptedMachine::Write(std::string_view bytes) {
  if (printer_ != nullptr) return printer_->Write(bytes);
  ++writes_;
  // With failingWrite_ at 3, writes 1 and 2 are kept and the third and all later ones refused; 0
  // turns this off.
  if (failingWrite_ != 0 && writes_ >= failingWrite_) return false;
  printed_ += bytes;
  return true;
}

bool ScriptedMachine::EndPrintout() {
  if (printer_ != nullptr) return printer_->EndPrintout();
  if (printoutStart_ == printed_.size()) return true;
  if (!endFailure_) {
    printouts_.push_back(printed_.substr(printoutStart_));
    printoutTitles_.push_back(title_);
  }
  // A failed printout is passed over as well, so its bytes do not turn up at the head of the next
  // one.
  printoutStart_ = printed_.size();
  return !endFailure_;
}

void ScriptedMachine::AbandonPrintout() {
  if (printer_ != nullptr) printer_->AbandonPrintout();
}

std::string_view ScriptedMachine::FailureReason() const {
  if (printer_ != nullptr) return printer_->FailureReason();
  return endFailure_ ? *endFailure_ : statusReason_;
}

void ScriptedMachine::NamePrintout(std::string_view title) {
  if (printer_ != nullptr) printer_->NamePrintout(title);
  title_ = title;
}

std::uint8_t ScriptedMachine::Status() {
  if (printer_ != nullptr) return printer_->Status();
  // Once the list is used up, the last status repeats: a list of {1, 2} answers 1, 2, 2, 2.
  if (!statuses_.empty()) {
    lastStatus_ = statuses_.front();
    statuses_.pop_front();
  }
  return lastStatus_;
}

int ScriptedMachine::Run(pc::TextConsole& console, std::string_view programFile,
                         std::span<const std::string> commandLines) {
  for (const std::string& commandLine : commandLines)
    commandsRun_.push_back(std::string(programFile) + " " + commandLine);
  return commandProcessor_ == nullptr ? 0 : commandProcessor_->Run(console, programFile, commandLines);
}

std::optional<pc::CommandProcessor::DriveFile> ScriptedMachine::ReadFromDrive(char drive, std::string_view name) {
  return commandProcessor_ == nullptr ? std::nullopt : commandProcessor_->ReadFromDrive(drive, name);
}

int ScriptedMachine::RestoreFromDrive(pc::TextConsole& console, char drive, std::span<const std::string_view> stems) {
  return commandProcessor_ == nullptr ? 1 : commandProcessor_->RestoreFromDrive(console, drive, stems);
}

std::string ScriptedMachine::Text(int column, int row, int length) const {
  std::string cp437;
  for (int c = column; c < column + length && c <= pc::VideoMemory::kColumns; ++c) {
    cp437 += static_cast<char>(machine.video.CharAt(c, row));
  }
  return base::Cp437ToUtf8(cp437);
}

std::string ScriptedMachine::Row(int row) const { return Text(1, row, pc::VideoMemory::kColumns); }

int ScriptedMachine::BeepCount() const {
  int count = 0;
  // The test adds 2 to i because size() - 2 would wrap around with fewer than two events.
  for (std::size_t i = 0; i + 2 < events_.size(); ++i) {
    if (events_[i] == MachineEvent{MachineEvent::kSound, 1000} &&
        events_[i + 1] == MachineEvent{MachineEvent::kDelay, 40} && events_[i + 2].kind == MachineEvent::kNoSound) {
      ++count;
    }
  }
  return count;
}

int ScriptedMachine::BellCount() const {
  int count = 0;
  for (const MachineEvent& event : events_) count += event.kind == MachineEvent::kBell;
  return count;
}

int ScriptedMachine::TotalDelayMilliseconds() const {
  int total = 0;
  for (const MachineEvent& event : events_) {
    if (event.kind == MachineEvent::kDelay) total += event.value;
  }
  return total;
}

}  // namespace testing_support
