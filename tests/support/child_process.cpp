/*
 * Runs a program in a child process and collects its standard output and error through two pipes,
 * within a time limit. RunChild creates the pipes and forks; the child goes into ExecChild and
 * never returns from it. The parent closes its write ends, lets Gather read until both pipes end
 * or the deadline passes, and then reaps the child.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace testing_support {

namespace {

// Between fork and exec.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& arguments,
                            const ChildOptions& options, int out, int err) {
  const int input = ::open("/dev/null", O_RDONLY);
  // The copies made by dup2 lack the close-on-exec flag of the pipes, so only they stay open in
  // the program.
  if (input < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
      ::dup2(err, STDERR_FILENO) < 0) {
    ::_exit(126);
  }
  if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
  // Set before execvp, which searches the PATH of this changed environment.
  for (const auto& [name, value] : options.environment) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execvp(program.c_str(), argv.data());
  ::_exit(127);
}

// Reads both pipes until they close or the deadline passes; false on the
// timeout.
bool Gather(int out, int err, ChildRun& run, std::chrono::steady_clock::time_point deadline) {
  std::array<pollfd, 2> fds = {{{out, POLLIN, 0}, {err, POLLIN, 0}}};
  std::array<std::string*, 2> sinks = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    // Worked out anew each round, so a child that keeps writing cannot push the deadline back.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        // poll skips negative descriptors, so a finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options) {
  ChildRun run;
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) ExecChild(program, arguments, options, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  // Gather sees a pipe end only because the parent's write ends are closed by now.
  const bool finished = pid > 0 && Gather(out[0], err[0], run, std::chrono::steady_clock::now() + options.timeout);
  ::close(out[0]);
  ::close(err[0]);
  if (pid <= 0) return run;
  // Killed before the wait, which would otherwise last as long as the child runs.
  if (!finished) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal also gives -1.
  run.exitCode = finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_support
