#pragma once

#include <filesystem>

#include "environment/configuration_file.h"

namespace environment {

// The settings of a configuration file; none for a file that is not there.
// Throws std::invalid_argument, with a text for the user that names the
// file, for one that cannot be read or that ParseConfiguration refuses.
Configuration ReadConfigurationFile(const std::filesystem::path& file);

// Reads the user's configuration file (UserConfigurationFile of
// XDG_CONFIG_HOME and HOME, or of the password database's home directory
// when HOME is unset or empty) and systemFile, and puts each setting they
// give into the process environment where the environment lacks it: the
// environment wins over the user's file, which wins over the system's, and
// everything that reads the environment afterwards reads the result. Pre:
// nothing else reads or writes the environment meanwhile (the start, before
// any thread). Returns the settings now in force, each with its origin, and
// throws as ReadConfigurationFile does; nothing is set then.
Configuration LoadConfiguration(const std::filesystem::path& systemFile);

}  // namespace environment
