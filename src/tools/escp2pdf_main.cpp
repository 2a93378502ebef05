// tafelino-escp2pdf INPUT OUTPUT.pdf: the printer bytes of a spool file
// (lpt1.prn) as the PDF the pdf: printer would have made of them. Exit code
// 0, or 1 with a message on stderr; OUTPUT appears whole or not at all.
// --help and --version answer alone, before anything is read.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "base/atomic_replace.h"
#include "environment/standard_options.h"
#include "host_printers/pdf/escp_to_pdf.h"

namespace {

// The name at the head of each line on stderr, put there by Refuse.
constexpr const char* kProgram = "tafelino-escp2pdf";
constexpr std::string_view kUsage =
    "Usage: tafelino-escp2pdf INPUT OUTPUT.pdf\n"
    "       tafelino-escp2pdf --help | --version\n"
    "\n"
    "Turns the printer bytes of a spool file, such as lpt1.prn in tafelino's data\n"
    "directory, into the PDF that tafelino's pdf: printer would have made of them:\n"
    "Epson ESC/P interpreted, A4 pages, DejaVu Sans Mono. OUTPUT.pdf appears whole\n"
    "or not at all; an existing one is replaced.\n"
    "\n"
    "Exit codes:\n"
    "  0  the PDF is written\n"
    "  1  nothing is written: a wrong command line, an input that cannot be read\n"
    "     or prints nothing, an output that cannot be written; the message says\n"
    "     which\n"
    "\n"
    "See tafelino-escp2pdf(1).\n";
// The parts are joined as adjacent string literals, so TAFELINO_VERSION must be a macro that
// expands to a literal.
constexpr std::string_view kVersionLine = "tafelino-escp2pdf " TAFELINO_VERSION "\n";
// The most bytes one read asks for. A file of 150000 bytes needs at least three reads, such as
// 65536, 65536 and 18928.
constexpr std::size_t kChunk = 64 * 1024;
constexpr mode_t kOutputMode = 0644;

// Returns the exit code, so that a caller ends with its message and its code in one return
// statement.
int Refuse(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return 1;
}

// Feeds the input file to the converter in pieces.
void FeedFile(const std::filesystem::path& input, host_printers::pdf::EscpToPdf& converter) {
  const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), input.string());
  // Left uninitialised: only the part that a read has filled is looked at.
  std::array<char, kChunk> buffer;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A signal came before the read had taken a byte; asking again loses nothing.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Kept before close, which may set errno itself and hide why the read failed.
      const int error = errno;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), input.string());
    }
    // Zero is the end of the file. An empty input ends here without one Feed.
    if (got == 0) break;
    // A read may bring less than the buffer holds; what lies behind the first got bytes is old or
    // was never set.
    converter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  ::close(fd);
}

int Convert(const std::filesystem::path& input, const std::filesystem::path& output) {
  // A path such as "out/" has no file name. "out/a.pdf" splits into "out" and "a.pdf", and a bare
  // "a.pdf" goes to the current directory.
  if (!output.has_filename()) return Refuse(output.string() + ": not a file name");
  const std::filesystem::path directory = output.has_parent_path() ? output.parent_path() : ".";
  const std::string name = output.filename().string();
  try {
    base::AtomicReplacement file(directory, name, base::NewFileMode(kOutputMode));
    // The callback holds a reference to file, so file has to be declared first: locals are
    // destroyed in reverse order, the converter before what it writes to.
    host_printers::pdf::EscpToPdf converter([&file](std::string_view pdf) { return file.Write(pdf); });
    FeedFile(input, converter);
    // Finish comes after the last Feed and before Sync, and this return comes before Place, so an
    // input without print never takes OUTPUT's name.
    if (converter.Finish() == 0) return Refuse(input.string() + ": nothing is printed");
    // Synced before the name is given, so that a crash cannot leave the name on bytes that never
    // reached the disk.
    file.Sync();
    file.Place(base::Existing::kReplace);
    base::SyncDirectory(directory, name);
  } catch (const base::ReplaceError& failure) {
    return Refuse(output.string() + ": " + failure.code().message());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments = environment::CommandLineParameters(argc, argv);
  // Asked before the count is checked: with --help alone argc is 2, which the check below would
  // refuse.
  if (const auto answer = environment::StandardOptionAnswer(arguments, kUsage, kVersionLine)) {
    std::cout << *answer;
    return 0;
  }
  // Three with the program's own name.
  if (argc != 3) return Refuse("usage: tafelino-escp2pdf INPUT OUTPUT.pdf");
  try {
    return Convert(argv[1], argv[2]);
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }
}
