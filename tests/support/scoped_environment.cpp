/*
 * Changes one environment variable on construction and restores it on destruction.
 */
#include "support/scoped_environment.h"

#include <cstdlib>

namespace testing_support {

namespace {

void SetOrUnset(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before the change, because setenv may invalidate getenv's pointer. An empty old_ means
  // the variable was unset, so the destructor unsets it.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetOrUnset(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { SetOrUnset(name_, old_); }

}  // namespace testing_support
