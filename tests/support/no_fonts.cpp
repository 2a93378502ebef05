/*
 * Leaves the process without fonts by having fontconfig load a configuration that names none, and
 * loads the former one again at the end.
 */
#include "support/no_fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {

namespace {

constexpr const char* kEmptyConfiguration = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig></fontconfig>
)";

constexpr const char* kReloadFailed = "fontconfig could not read its configuration again";

}  // namespace

EmptyFontConfiguration::EmptyFontConfiguration() { directory_.Write("fonts.conf", kEmptyConfiguration); }

NoFonts::NoFonts() {
  variable_.emplace("FONTCONFIG_FILE", configuration_.Path().string());
  if (FcInitReinitialize() != FcTrue) throw std::runtime_error(kReloadFailed);
}

NoFonts::~NoFonts() {
  // The reload reads the variable, so it goes back first. A destructor must not throw, hence the
  // test failure.
  variable_.reset();
  if (FcInitReinitialize() != FcTrue) ADD_FAILURE() << kReloadFailed;
}

}  // namespace testing_support
