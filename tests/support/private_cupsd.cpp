/*
 * Runs a cupsd child process on a configuration generated in a temporary directory, gives it
 * queues through the CUPS tools and reads the results back. The constructor writes the files,
 * spawns the scheduler and returns only once its socket accepts a connection, so the other methods
 * can count on a server until Stop. Jobs can be seen from two sides: the files that the capture
 * backend leaves under out/QUEUE, and the scheduler's own job list, asked for over a fresh
 * connection. pid_ is -1 whenever there is no scheduler to stop.
 */
#include "support/private_cupsd.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = 20s;
constexpr auto kToolTimeout = 20s;
constexpr auto kStopTimeout = 10s;
constexpr auto kPollInterval = 20ms;

// Where the system keeps the scheduler's helpers (filters, cups-exec, ...).
constexpr const char* kSystemServerBins[] = {"/usr/lib/cups", "/usr/libexec/cups"};
// "backend" is left out: WriteConfiguration makes bin/backend a real directory for the capture
// script, and a link of that name would collide with it.
constexpr const char* kServerBinDirectories[] = {"filter", "daemon", "notifier", "cgi-bin", "monitor", "driver"};
// The administration tools live in sbin, which a user's PATH may lack.
constexpr const char* kToolDirectories[] = {"/usr/sbin", "/sbin", "/usr/bin", "/bin"};

// The queues' device: capture:DIRECTORY keeps each job as DIRECTORY/job-ID.prn,
// under its final name only once complete. Mode 0700: cupsd runs it as the
// owner of the file, so that root's scheduler needs no lp-writable directory.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
dir=${DEVICE_URI#capture:}
if [ -n "$6" ]; then cat -- "$6"; else cat; fi > "$dir/.job-$1" && mv -- "$dir/.job-$1" "$dir/job-$1.prn"
)";

// The driver's filter, a fixture: it takes the PDF and hands it to the
// backend as it came, as a printer's own filter would take it in.
constexpr const char* kPdfFilter = R"(#!/bin/sh
if [ -n "$6" ]; then exec cat -- "$6"; else exec cat; fi
)";

// A printer driver that wants PDF, its filter the fixture's (PDF_FILTER is
// replaced by its path). The model name is one a driver's PPD might have.
constexpr const char* kPdfDriverPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Generic"
*Product: "(Office Laser)"
*ModelName: "Generic Office Laser"
*ShortNickName: "Generic Office Laser"
*NickName: "Generic Office Laser"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 PDF_FILTER"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// No browsing, no web interface, no authentication: every operation is
// allowed to every local client.
constexpr const char* kSchedulerSettings = R"(LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// An absent or unreadable file yields an empty string instead of an error, which lets Log() build
// a message even before cupsd has created error_log.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// PATH comes first, in its own order, then the fixed directories; the first executable match wins.
// An empty entry, as in "/a::/b", becomes an empty path, so the bare name is looked up in the
// current directory, as a shell would.
std::optional<fs::path> FindProgram(const std::string& name) {
  std::vector<fs::path> directories;
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      directories.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  directories.insert(directories.end(), std::begin(kToolDirectories), std::end(kToolDirectories));
  for (const fs::path& directory : directories) {
    const fs::path candidate = directory / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

fs::path RequireProgram(const std::string& name) {
  if (std::optional<fs::path> found = FindProgram(name)) return *found;
  throw std::runtime_error(name + " is not installed: the CUPS tests need the packages cups-daemon and " +
                           "cups-client (scripts/install-deps)");
}

// Starts the program with its output appended to the log and CUPS_SERVER
// set; the child ends with the test process.
pid_t Spawn(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& log,
            const std::string& server) {
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), program.string());
  // argv points into the strings of words, so words must not change from here on; execv needs the
  // null pointer at the end.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    // Append mode lets successive tools share one log. If it cannot be opened, the child keeps the
    // test's own output. execv returns only on failure, and the exit status 127 then tells the
    // parent.
    std::FILE* out = std::fopen(log.c_str(), "a");
    if (out != nullptr) {
      ::dup2(::fileno(out), STDOUT_FILENO);
      ::dup2(::fileno(out), STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// The child's exit status once it has ended, std::nullopt after the timeout.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 while the child runs. The poll comes before the deadline test, so a
    // timeout of 0ms still checks once, as AwaitListening needs. The result is the raw wait
    // status; the -1 for a failed waitpid is no normal exit under WIFEXITED, so Run treats it as a
    // failure.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0) return -1;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool AcceptsConnections(const std::string& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zeroed address keeps the path terminated, since the copy stops one byte short of the end;
  // the constructor has already refused paths that would be cut here.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

// The scheduler's own helper directory with the system's filters, daemons
// and the rest, and a backend directory of its own.
void LinkServerBin(const fs::path& serverBin) {
  const auto system = std::find_if(std::begin(kSystemServerBins), std::end(kSystemServerBins),
                                   [](const char* path) { return fs::is_directory(path); });
  if (system == std::end(kSystemServerBins)) throw std::runtime_error("the CUPS helper directory is missing");
  for (const char* name : kServerBinDirectories) {
    const fs::path target = fs::path(*system) / name;
    if (fs::exists(target)) fs::create_directory_symlink(target, serverBin / name);
  }
}

// The job number in "job-12.prn"; std::nullopt for any other name.
std::optional<int> JobNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "job-";
  constexpr std::string_view kSuffix = ".prn";
  // A file still being written is named ".job-12" and fails the prefix test, so unfinished jobs
  // stay invisible. For "job-12.prn" the middle is 10 - 4 - 4 = 2 characters long, "12";
  // "job-.prn" leaves none and is turned down.
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  return std::stoi(digits);
}

}  // namespace

PrivateCupsd::PrivateCupsd() : socket_((directory_ / "cups.sock").string()) {
  const fs::path cupsd = RequireProgram("cupsd");
  if (socket_.size() >= sizeof(sockaddr_un::sun_path)) throw std::runtime_error("socket path too long: " + socket_);
  WriteConfiguration();
  // -f keeps cupsd in the foreground, so that pid_ is the scheduler itself and not a parent that
  // leaves after forking.
  pid_ =
      Spawn(cupsd,
            {"-f", "-c", (directory_ / "etc/cupsd.conf").string(), "-s", (directory_ / "etc/cups-files.conf").string()},
            directory_ / "log/cupsd.out", socket_);
  AwaitListening();
}

PrivateCupsd::~PrivateCupsd() { Stop(); }

void PrivateCupsd::WriteConfiguration() const {
  const fs::path root = directory_.Path();
  for (const char* part : {"etc", "spool/tmp", "cache", "state", "log", "bin/backend", "out"}) {
    fs::create_directories(root / part);
  }
  // The scheduler's users may pass through to the spool and the output.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  LinkServerBin(root / "bin");
  const fs::path backend = root / "bin/backend/capture";
  WriteFile(backend, kCaptureBackend);
  fs::permissions(backend, fs::perms::owner_all, fs::perm_options::replace);
  // The filter lies beside bin/filter, not in it, because that name is a link to the system's own
  // directory; the PPD names it by its full path.
  const fs::path filter = root / "bin/pdf-filter";
  WriteFile(filter, kPdfFilter);
  // The scheduler runs filters as its unprivileged user and refuses one that
  // others may change.
  fs::permissions(filter,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  fs::perm_options::replace);
  std::string ppd = kPdfDriverPpd;
  ppd.replace(ppd.find("PDF_FILTER"), std::string_view("PDF_FILTER").size(), filter.string());
  WriteFile(root / "pdf-driver.ppd", ppd);

  WriteFile(root / "etc/cupsd.conf", "Listen " + socket_ + "\n" + kSchedulerSettings);
  const std::map<std::string, fs::path> files = {
      {"ServerRoot", root / "etc"},           {"RequestRoot", root / "spool"},      {"TempDir", root / "spool/tmp"},
      {"CacheDir", root / "cache"},           {"StateDir", root / "state"},         {"ServerBin", root / "bin"},
      {"AccessLog", root / "log/access_log"}, {"ErrorLog", root / "log/error_log"}, {"PageLog", root / "log/page_log"},
  };
  std::string filesConf;
  for (const auto& [directive, path] : files) filesConf += directive + " " + path.string() + "\n";
  WriteFile(root / "etc/cups-files.conf", filesConf);
}

void PrivateCupsd::AwaitListening() {
  const Clock::time_point deadline = Clock::now() + kStartTimeout;
  while (!AcceptsConnections(socket_)) {
    // A child that has ended is reaped by this check, so pid_ is cleared to keep Stop from
    // signalling a number the system may have given to another process.
    if (WaitForExit(pid_, 0ms)) {
      pid_ = -1;
      throw std::runtime_error("cupsd ended at its start:\n" + Log());
    }
    if (Clock::now() >= deadline) {
      // This runs inside the constructor, where a throw skips the destructor, so the child must be
      // ended here.
      Stop();
      throw std::runtime_error("cupsd did not listen within 20 s:\n" + Log());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void PrivateCupsd::Stop() {
  // This makes a second call do nothing, and it is vital: kill with -1 would signal every process
  // this user may signal.
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  if (!WaitForExit(pid_, kStopTimeout)) {
    ::kill(pid_, SIGKILL);
    WaitForExit(pid_, kStopTimeout);
  }
  pid_ = -1;
}

void PrivateCupsd::AddRawQueue(const std::string& queue) { Run(AddQueueCommand(queue)); }

void PrivateCupsd::AddDriverQueue(const std::string& queue) {
  std::vector<std::string> command = AddQueueCommand(queue);
  command.insert(command.end(), {"-P", (directory_ / "pdf-driver.ppd").string()});
  Run(command);
}

std::vector<std::string> PrivateCupsd::AddQueueCommand(const std::string& queue) const {
  const fs::path output = OutputOf(queue);
  // The directory must exist before the first job, as the backend only writes into it, and it is
  // open to all because the backend may run as another user than the test.
  fs::create_directories(output);
  fs::permissions(output, fs::perms::all);
  // -E has to follow -p: before it, lpadmin would take it as a wish for encryption. The backend
  // strips "capture:" from the URI, so capture:/tmp/t/out/q stores into /tmp/t/out/q.
  return {"lpadmin", "-p", queue, "-E", "-v", "capture:" + output.string()};
}

void PrivateCupsd::Run(const std::vector<std::string>& command) {
  const fs::path log = directory_ / "log/tools.log";
  const pid_t pid = Spawn(RequireProgram(command.front()), {command.begin() + 1, command.end()}, log, socket_);
  const std::optional<int> status = WaitForExit(pid, kToolTimeout);
  // status stays empty after the kill, which is what makes the message below say "took too long".
  if (!status) {
    ::kill(pid, SIGKILL);
    WaitForExit(pid, kStopTimeout);
  }
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    std::string line;
    for (const std::string& word : command) line += word + " ";
    throw std::runtime_error(line + (status ? "failed:\n" : "took too long:\n") + ReadFile(log) + Log());
  }
}

std::vector<std::string> PrivateCupsd::DeliveredJobs(const std::string& queue) const {
  // The map sorts by number: job 9 comes before job 10, whereas by name "job-10.prn" would come
  // before "job-9.prn".
  std::map<int, std::string> jobs;
  std::error_code error;
  // With the error code, a queue whose directory does not exist gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(OutputOf(queue), error)) {
    if (std::optional<int> number = JobNumber(entry.path().filename().string())) {
      jobs[*number] = ReadFile(entry.path());
    }
  }
  std::vector<std::string> bytes;
  for (auto& [number, job] : jobs) bytes.push_back(std::move(job));
  return bytes;
}

std::vector<std::string> PrivateCupsd::WaitForJobs(const std::string& queue, std::size_t count,
                                                   std::chrono::milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    std::vector<std::string> jobs = DeliveredJobs(queue);
    // Whatever has arrived is returned, so there may be more than count jobs, and a count of 0
    // returns at once.
    if (jobs.size() >= count) return jobs;
    if (Clock::now() >= deadline) {
      throw std::runtime_error(std::to_string(jobs.size()) + " of " + std::to_string(count) + " jobs reached " + queue +
                               ":\n" + Log());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

PrivateCupsd::Connection PrivateCupsd::Connect() const {
  // A host that begins with a slash makes libcups connect to that Unix socket. The connection is
  // blocking and has 20 s, passed as 20000 ms, to get through.
  Connection http(httpConnect2(socket_.c_str(), ippPort(), nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                               static_cast<int>(std::chrono::milliseconds(kToolTimeout).count()), nullptr));
  if (http == nullptr) throw std::runtime_error("cannot connect to cupsd:\n" + Log());
  return http;
}

std::vector<std::string> PrivateCupsd::JobFormats(const std::string& queue) const {
  return JobField(queue, &cups_job_t::format);
}

std::vector<std::string> PrivateCupsd::JobTitles(const std::string& queue) const {
  return JobField(queue, &cups_job_t::title);
}

std::vector<std::string> PrivateCupsd::JobField(const std::string& queue, char* cups_job_t::*field) const {
  cups_job_t* jobs = nullptr;
  // The temporary Connection lives to the end of this statement and so closes only after the
  // answer is in. The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes those
  // already finished.
  const int count = cupsGetJobs2(Connect().get(), &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  if (count < 0) throw std::runtime_error("cannot list the jobs of " + queue + ": " + cupsLastErrorString());
  std::map<int, std::string> values;
  // A missing field becomes an empty string rather than being dropped, because JobCount takes the
  // length of the list as the number of jobs. The text is copied since cupsFreeJobs releases the
  // originals.
  for (int i = 0; i < count; ++i) values[jobs[i].id] = jobs[i].*field != nullptr ? jobs[i].*field : "";
  cupsFreeJobs(count, jobs);
  std::vector<std::string> ordered;
  for (auto& [id, value] : values) ordered.push_back(std::move(value));
  return ordered;
}

// CUPS-Add-Modify-Printer takes the reasons as a device would report them.
void PrivateCupsd::SetStateReason(const std::string& queue, const std::string& reason) const {
  const std::string uri = "ipp://localhost/printers/" + queue;
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, reason.c_str());
  // cupsDoRequest frees the request itself, so just the answer is left to delete; ippDelete
  // accepts null when there was none.
  ippDelete(cupsDoRequest(Connect().get(), request, "/admin/"));
  // The success codes of IPP run up to this one, so an answer that merely ignored an attribute
  // passes too.
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    throw std::runtime_error("cannot set the state of " + queue + ": " + cupsLastErrorString());
  }
}

std::string PrivateCupsd::Log() const {
  return ReadFile(directory_ / "log/cupsd.out") + ReadFile(directory_ / "log/error_log");
}

fs::path PrivateCupsd::OutputOf(const std::string& queue) const { return directory_ / "out" / queue; }

}  // namespace testing_support
