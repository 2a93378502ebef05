#pragma once

#include <filesystem>
#include <optional>

#include "support/scoped_environment.h"
#include "support/temp_directory.h"

namespace testing_support {

// A fontconfig configuration without a single font: a program started with
// FONTCONFIG_FILE naming it finds no font, as on a system without any font
// package.
class EmptyFontConfiguration {
 public:
  EmptyFontConfiguration();
  std::filesystem::path Path() const { return directory_ / "fonts.conf"; }

 private:
  TempDirectory directory_;
};

// This process without fonts for one test: fontconfig reads the empty
// configuration now and, at the end, the one it had before again.
class NoFonts {
 public:
  NoFonts();
  ~NoFonts();
  NoFonts(const NoFonts&) = delete;
  NoFonts& operator=(const NoFonts&) = delete;

 private:
  EmptyFontConfiguration configuration_;
  std::optional<ScopedEnvironmentVariable> variable_;
};

}  // namespace testing_support
