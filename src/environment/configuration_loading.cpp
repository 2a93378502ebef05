/*
 * Gathers the settings from the environment, the user's file and the system's file, and writes
 * what the files add back into the environment. Each file is read whole and then parsed, with a
 * missing one counting as empty. LoadConfiguration merges the three layers first and changes the
 * environment only afterwards, so an exception from reading or parsing leaves the environment as
 * it was.
 */
#include "environment/configuration_loading.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/unique_fd.h"
#include "environment/configuration_location.h"
#include "environment/shown_text.h"

namespace environment {

namespace {

[[noreturn]] void RefuseUnreadable(const std::filesystem::path& file, const std::string& cause) {
  throw std::invalid_argument(ShownText(file.string()) + ": cannot be read: " + cause);
}

[[noreturn]] void RefuseUnreadable(const std::filesystem::path& file, int error) {
  RefuseUnreadable(file, std::generic_category().message(error));
}

// The file's bytes; nothing for a file that is not there. Opened without
// blocking and taken only as a regular file, so that a FIFO or a device in
// its place cannot hold up the start.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  const base::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.Valid()) {
    // ENOTDIR means that a parent in the path is no directory, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    RefuseUnreadable(file, errno);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) RefuseUnreadable(file, errno);
  if (!S_ISREG(status.st_mode)) RefuseUnreadable(file, "not a regular file");
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got == 0) return text;
    // A signal interrupted the read before any byte arrived; the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RefuseUnreadable(file, errno);
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

// HOME, or the password database's home directory of the user when HOME is
// unset or empty.
std::optional<std::string> HomeDirectory() {
  if (const auto home = Variable("HOME"); home && !home->empty()) return std::string(*home);
  // getpwuid_r puts the strings of entry into this buffer, so pw_dir is copied out before the
  // function returns.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

Configuration FromEnvironment() {
  Configuration settings;
  for (const std::string_view name : kSettingNames) {
    // A variable set to an empty value still counts as set and so hides the files' values.
    if (const auto value = Variable(std::string(name).c_str()))
      settings.emplace(name, Setting{std::string(*value), "", 0});
  }
  return settings;
}

}  // namespace

Configuration ReadConfigurationFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadText(file);
  return text ? ParseConfiguration(*text, file.string()) : Configuration{};
}

Configuration LoadConfiguration(const std::filesystem::path& systemFile) {
  const std::optional<std::string> home = HomeDirectory();
  const auto userFile = UserConfigurationFile(Variable("XDG_CONFIG_HOME"), home);
  // The order is the precedence that Merged expects, highest first.
  const Configuration layers[] = {FromEnvironment(), userFile ? ReadConfigurationFile(*userFile) : Configuration{},
                                  ReadConfigurationFile(systemFile)};
  Configuration settings = Merged(layers);
  for (const auto& [name, setting] : settings) {
    // An empty file marks a value that came from the environment already. The values set here hold
    // no NUL, since ParseConfiguration refuses control characters, so c_str passes them whole.
    if (!setting.file.empty()) ::setenv(name.c_str(), setting.value.c_str(), 1);
  }
  return settings;
}

}  // namespace environment
