#include "platform/host_command_processor.h"

#include <cstdlib>

namespace platform {

namespace {

std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// Understands no command yet: every run fails.
class HostCommandProcessor : public CommandProcessor {
 public:
  int Run(TextConsole& /*console*/, std::string_view /*programFile*/, std::string_view /*commandLine*/) override {
    return 1;
  }
};

}  // namespace

DriveDirectories DriveDirectoriesFromEnvironment() {
  return {FromEnvironment("TAFELINO_DRIVE_A", "/media/floppy0"), FromEnvironment("TAFELINO_DRIVE_B", "/media/floppy1")};
}

std::unique_ptr<CommandProcessor> OpenHostCommandProcessor(DriveDirectories /*drives*/,
                                                            std::filesystem::path /*sourceDirectory*/) {
  return std::make_unique<HostCommandProcessor>();
}

}  // namespace platform
