// What every program of the package answers before anything else, and the
// parameters it reads from main's arguments.
#include "environment/standard_options.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using environment::CommandLineParameters;
using environment::StandardOptionAnswer;

TEST(CommandLineParametersTest, AreTheArgumentsAfterTheProgramsName) {
  const std::array<const char*, 4> argv = {"tafelino", "--help", "x", nullptr};
  const std::span<const char* const> parameters = CommandLineParameters(3, argv.data());
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(std::string_view(parameters[0]), "--help");
  EXPECT_EQ(std::string_view(parameters[1]), "x");
  EXPECT_TRUE(CommandLineParameters(1, argv.data()).empty());
}

// execve allows an empty argument vector; then there is no name to skip.
TEST(CommandLineParametersTest, AnEmptyArgumentVectorHasNone) {
  const std::array<const char*, 1> argv = {nullptr};
  EXPECT_TRUE(CommandLineParameters(0, argv.data()).empty());
  EXPECT_FALSE(StandardOptionAnswer(CommandLineParameters(0, argv.data()), "usage", "version"));
}

TEST(StandardOptionAnswerTest, AnswersEachOptionAloneAndNothingElse) {
  struct Case {
    std::vector<const char*> parameters;
    std::optional<std::string_view> answer;
  };
  const std::vector<Case> cases = {
      {{"--help"}, "usage"},
      {{"--version"}, "version"},
      {{}, std::nullopt},
      {{"-h"}, std::nullopt},
      {{"--help", "--version"}, std::nullopt},
      {{"--version=1"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardOptionAnswer(c.parameters, "usage", "version"), c.answer)
        << (c.parameters.empty() ? "(none)" : c.parameters.front());
  }
}

}  // namespace
