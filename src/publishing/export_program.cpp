/*
 * Starts the export program as a child process, collects what it prints and condenses its end into
 * one line for the user. RunExportProgram finds the program, opens a pipe for each output, builds
 * arguments and environment and spawns the child with the descriptors and signals SpawnSetup
 * describes. After that the order matters: close the own write ends, read both pipes to their end,
 * and only then wait for the child. Outcome picks the line from the exit status and the kept
 * outputs. The call blocks throughout, with no time limit.
 */
#include "publishing/export_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/unique_fd.h"

extern char** environ;

namespace publishing {

namespace {

constexpr std::string_view kProgramName = "tafelino-export";
constexpr const char* kProgramVariable = "TAFELINO_EXPORT_PROGRAM";
constexpr std::string_view kDataVariable = "TAFELINO_DATA=";
// What is kept of each output: the line the user is shown is its first.
constexpr std::size_t kKeptOutput = 4096;

// The program to start, and whether PATH is searched for it (a name
// without a slash).
struct Program {
  // A path with a slash, a name for the PATH search, or the full path of the program found beside
  // this one; it also becomes argv[0] and stands in the messages about a failed start.
  std::string path;
  bool searched = false;
};

Program FindProgram() {
  const char* named = std::getenv(kProgramVariable);
  // A variable that is set but empty counts as not set.
  if (named != nullptr && *named != '\0') {
    const std::string path(named);
    // The same rule a shell follows: "tafelino-export" is looked up in PATH, "./tafelino-export"
    // is taken from the current directory.
    return {path, path.find('/') == std::string::npos};
  }
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / kProgramName;
    // A file that is missing or not executable here is no error; the search goes on to PATH.
    if (::access(beside.c_str(), X_OK) == 0) return {beside.string(), false};
  }
  return {std::string(kProgramName), true};
}

// The program's environment, TAFELINO_DATA replaced by the data directory.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& dataDirectory) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The '=' belongs to the compared prefix, so a variable whose name merely begins with
    // TAFELINO_DATA is passed on.
    if (!std::string_view(*entry).starts_with(kDataVariable)) variables.emplace_back(*entry);
  }
  variables.push_back(std::string(kDataVariable) + dataDirectory.string());
  return variables;
}

// Gives the null-terminated array that posix_spawn expects. The pointers lead into the strings
// themselves, so the vector must outlive them and stay unchanged until the child is started.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct Pipe {
  base::UniqueFd read;
  base::UniqueFd write;
};

bool OpenPipe(Pipe& pipe) {
  std::array<int, 2> ends{};
  // Close-on-exec keeps these descriptors out of any other program started meanwhile; the
  // duplicates made for the child's outputs do not inherit the flag.
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) return false;
  pipe.read = base::UniqueFd(ends[0]);
  pipe.write = base::UniqueFd(ends[1]);
  return true;
}

// Reads both outputs until the program has closed them, keeping the first
// kKeptOutput bytes of each.
void TakeOutputs(const std::array<int, 2>& fds, std::array<std::string, 2>& outputs) {
  // Both pipes are watched together: reading one to its end first could leave the child blocked on
  // the other once that pipe is full, and neither side would go on.
  std::array<pollfd, 2> polled = {{{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}}};
  int open = 2;
  std::array<char, 4096> buffer{};
  while (open > 0) {
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (std::size_t i = 0; i < polled.size(); ++i) {
      // Any event leads to a read, not just POLLIN: a closed pipe may report only POLLHUP, and the
      // read then gives 0.
      if (polled[i].fd < 0 || polled[i].revents == 0) continue;
      const ssize_t got = ::read(polled[i].fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // poll skips negative descriptors, so a finished pipe no longer wakes the loop while the
        // other is still open.
        polled[i].fd = -1;
        --open;
        continue;
      }
      // With 4000 bytes kept and 200 read, room is 96 and the other 104 are dropped. Reading goes
      // on after the limit so that the child can finish writing.
      const std::size_t room = kKeptOutput - std::min(kKeptOutput, outputs[i].size());
      outputs[i].append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    }
  }
}

// Without a line break the whole text is the line; a text that begins with one gives an empty
// line.
std::string FirstLine(std::string_view text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  return std::string(line);
}

// The child's file descriptors and signals: /dev/null as input, the pipes
// as output and error output, nothing else open; default signal handling
// and no blocked signal, whatever the program set for itself.
class SpawnSetup {
 public:
  // The file actions run in the child in the order they are added: closing everything above the
  // error output has to come last, because the two pipe ends are duplicated from there.
  SpawnSetup(int output, int errors) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
    sigset_t defaulted;
    sigset_t unblocked;
    ::sigfillset(&defaulted);
    ::sigemptyset(&unblocked);
    // Each call gives 0 or the error number; the first error is kept.
    for (const int result : {
             ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
             ::posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO),
             ::posix_spawn_file_actions_adddup2(&actions_, errors, STDERR_FILENO),
             ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1),
             ::posix_spawnattr_setsigdefault(&attributes_, &defaulted),
             ::posix_spawnattr_setsigmask(&attributes_, &unblocked),
             ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
         }) {
      // All calls in the list are made, even after one has failed; the caller must check Error()
      // before it uses the setup.
      if (error_ == 0) error_ = result;
    }
  }
  ~SpawnSetup() {
    ::posix_spawnattr_destroy(&attributes_);
    ::posix_spawn_file_actions_destroy(&actions_);
  }
  // The destructor releases what the two C structures hold, so a copy would release it a second
  // time.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // 0, or the error that keeps the child from being set up so.
  int Error() const { return error_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  int error_ = 0;
};

// Gives the raw wait status, to be read with the W... macros, or -1 when the end could not be
// learnt. An interrupted wait is repeated.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

ExportResult Outcome(int status, const std::array<std::string, 2>& outputs) {
  const std::string name(kProgramName);
  // Every macro is guarded by status >= 0, as -1 is no wait status. With exit code 0 the error
  // output is ignored, even if something was written there.
  if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, FirstLine(outputs[0])};
  const std::string message = FirstLine(outputs[1]);
  // The program's own message goes before the general ones, also when a signal ended it. Without a
  // message, exit code 3 gives "tafelino-export mit Code 3 beendet".
  if (!message.empty()) return {false, message};
  if (status >= 0 && WIFSIGNALED(status)) {
    return {false, name + " durch Signal " + std::to_string(WTERMSIG(status)) + " beendet"};
  }
  if (status >= 0 && WIFEXITED(status)) {
    return {false, name + " mit Code " + std::to_string(WEXITSTATUS(status)) + " beendet"};
  }
  return {false, name + ": Ende nicht festgestellt"};
}

}  // namespace

ExportResult RunExportProgram(const std::filesystem::path& dataDirectory, const std::vector<std::string>& arguments) {
  const Program program = FindProgram();
  Pipe output;
  Pipe errors;
  if (!OpenPipe(output) || !OpenPipe(errors)) return {false, std::string(kProgramName) + ": " + std::strerror(errno)};
  std::vector<std::string> argv = {program.path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = ChildEnvironment(dataDirectory);
  const std::vector<char*> argvPointers = Pointers(argv);
  const std::vector<char*> environmentPointers = Pointers(environment);
  pid_t child = 0;
  int failure = 0;
  {
    const SpawnSetup setup(output.write.Get(), errors.write.Get());
    const auto spawn = program.searched ? ::posix_spawnp : ::posix_spawn;
    // The spawn functions return the error number instead of setting errno, so both sources of
    // failure can share one variable.
    failure = setup.Error() != 0 ? setup.Error()
                                 : spawn(&child, program.path.c_str(), setup.Actions(), setup.Attributes(),
                                         argvPointers.data(), environmentPointers.data());
  }
  // As long as this process holds a write end, the pipes never report their end and TakeOutputs
  // would wait forever.
  output.write = {};
  errors.write = {};
  if (failure == ENOENT) return {false, program.path + " nicht gefunden"};
  if (failure != 0) return {false, program.path + " nicht gestartet: " + std::strerror(failure)};
  std::array<std::string, 2> outputs;
  TakeOutputs({output.read.Get(), errors.read.Get()}, outputs);
  // The wait comes after the reading: a child blocked on a full pipe would never end.
  return Outcome(WaitFor(child), outputs);
}

}  // namespace publishing
