// A configuration file's text read into settings, or refused with the file
// and the line; the environment and the files merged by precedence; and a
// refused value's place in the file.
#include "environment/configuration_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using environment::Configuration;
using environment::ParseConfiguration;

// Feeds literal texts to ParseConfiguration and compares the settings it returns, or the message
// of the std::invalid_argument it throws, with the expected ones. Entries flattens a Configuration
// into strings, so one vector comparison covers name, value, file and line together; Place writes
// the file and line part of the expected strings. Merged is tested on layers that Given builds
// without parsing, and WithOrigin on the result of such a merge. No test here creates a file or
// sets a variable: the path below is a label that has to come back in places and messages.
constexpr const char* kFile = "/home/wirt/.config/tafelino/tafelino.conf";

// Each setting as "NAME=value @FILE:LINE", in the order of the names.
std::vector<std::string> Entries(const Configuration& settings) {
  std::vector<std::string> entries;
  for (const auto& [name, setting] : settings) {
    entries.push_back(name + "=" + setting.value + " @" + setting.file + ":" + std::to_string(setting.line));
  }
  return entries;
}

// Place(3) gives the path followed by ":3", which is how the expected refusals begin and how the
// expected entries end.
std::string Place(int line) { return std::string(kFile) + ":" + std::to_string(line); }

// The name becomes the last part of the test's name, so it must be unique within the suite and
// made of letters and digits.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<std::string> entries;
};

class ConfigurationRead : public ::testing::TestWithParam<ReadCase> {};

// A text that is refused by mistake throws out of the comparison, and GoogleTest reports that as a
// failure of the case.
TEST_P(ConfigurationRead, GivesEachSettingWithItsLine) {
  EXPECT_EQ(Entries(ParseConfiguration(GetParam().text, kFile)), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigurationRead,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"CommentsAndBlankLines", "# Tafelino\n\n   \n\t# eingerückt\n#TAFELINO_DRUCKER=x\n", {}},
        ReadCase{"EverySetting",
                 "TAFELINO_DATA=/home/wirt/tafelino-daten\nTAFELINO_PRINTER=cups:epson\nTAFELINO_DRIVE_A=/media/"
                 "wirt/STICK\nTAFELINO_DRIVE_B=/media/floppy1\nTAFELINO_CURRENCY=EUR\n",
                 {"TAFELINO_CURRENCY=EUR @" + Place(5), "TAFELINO_DATA=/home/wirt/tafelino-daten @" + Place(1),
                  "TAFELINO_DRIVE_A=/media/wirt/STICK @" + Place(3), "TAFELINO_DRIVE_B=/media/floppy1 @" + Place(4),
                  "TAFELINO_PRINTER=cups:epson @" + Place(2)}},
        ReadCase{
            "LastLineWithoutNewline", "# Daten\nTAFELINO_DATA=/srv/daten", {"TAFELINO_DATA=/srv/daten @" + Place(2)}},
        // The value as it stands: blanks, quotes, '#', '=' and '~' are its own.
        ReadCase{"ValueAsItStands",
                 "TAFELINO_PRINTER=tcp:[fe80::1]:9100 # Küche\nTAFELINO_DATA= \"~/daten=neu\" \n",
                 {"TAFELINO_DATA= \"~/daten=neu\"  @" + Place(2),
                  "TAFELINO_PRINTER=tcp:[fe80::1]:9100 # Küche @" + Place(1)}},
        ReadCase{"EmptyValue", "TAFELINO_PRINTER=\n", {"TAFELINO_PRINTER= @" + Place(1)}},
        ReadCase{"Utf8Value", "TAFELINO_CURRENCY=£\n", {"TAFELINO_CURRENCY=£ @" + Place(1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is the whole text of the exception, starting with the place, and not just a part to
// look for.
struct RefusedCase {
  const char* name;
  std::string text;
  std::string message;
};

class ConfigurationRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ConfigurationRefused, NamesTheFileAndTheLine) {
  try {
    ParseConfiguration(GetParam().text, kFile);
    // Reached only when nothing was thrown. Without it, a text accepted by mistake would pass the
    // test silently.
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigurationRefused,
    ::testing::Values(
        RefusedCase{"UnknownName", "# Drucker\nTAFELINO_DATA=/srv\nTAFELINO_DRUCKER=cups:\n",
                    Place(3) + ": unknown setting TAFELINO_DRUCKER"},
        RefusedCase{"NameInLowerCase", "tafelino_data=/srv\n", Place(1) + ": unknown setting tafelino_data"},
        RefusedCase{"OtherVariable", "HOME=/srv\n", Place(1) + ": unknown setting HOME"},
        RefusedCase{"NoEquals", "\nTAFELINO_DATA /srv\n", Place(2) + ": expected NAME=value"},
        RefusedCase{"NoName", "=/srv\n", Place(1) + ": no name before '=', expected NAME=value"},
        RefusedCase{"BlankAfterName", "TAFELINO_DATA =/srv\n",
                    Place(1) + ": blank beside the name, expected NAME=value without blanks"},
        RefusedCase{"BlankBeforeName", "  TAFELINO_DATA=/srv\n",
                    Place(1) + ": blank beside the name, expected NAME=value without blanks"},
        RefusedCase{"GivenTwice", "TAFELINO_DATA=/srv\n# noch einmal\nTAFELINO_DATA=/srv\n",
                    Place(3) + ": TAFELINO_DATA given twice, first in line 1"},
        RefusedCase{"GivenTwiceEmpty", "TAFELINO_PRINTER=\nTAFELINO_PRINTER=cups:\n",
                    Place(2) + ": TAFELINO_PRINTER given twice, first in line 1"},
        // Control characters are refused, and never repeated: not the value's escape sequence, not the name's.
        RefusedCase{"EscapeInValue", "TAFELINO_CURRENCY=\x1b[2J\n",
                    Place(1) + ": control character, expected printable characters"},
        RefusedCase{"EscapeInName", "TAFELINO\x1b[2J=x\n",
                    Place(1) + ": control character, expected printable characters"},
        RefusedCase{"TabInValue", "TAFELINO_DATA=/srv\t\n",
                    Place(1) + ": control character, expected printable characters"},
        RefusedCase{"CarriageReturn", "TAFELINO_DATA=/srv\r\n",
                    Place(1) + ": control character, expected printable characters"},
        RefusedCase{"NulInValue", std::string("TAFELINO_DATA=/srv\0/x\n", 23),
                    Place(1) + ": control character, expected printable characters"},
        RefusedCase{"C1ControlInName",
                    "TAFELINO_\xc2\x9b"
                    "2J=x\n",
                    Place(1) + ": unknown setting TAFELINO_?2J"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file name goes into the message as well, so it needs the same care as the text. ESC and BEL
// each become one '?', while the printable "]0;titel" between them stays. The unknown name X
// serves only to bring about a refusal.
TEST(ConfigurationRefusal, ShowsAFileNameWithoutItsControlCharacters) {
  try {
    ParseConfiguration("X=1\n", "/tmp/\x1b]0;titel\x07/tafelino.conf");
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "/tmp/?]0;titel?/tafelino.conf:1: unknown setting X");
  }
}

// Settings of one file, each on line 1; of the environment for file "".
Configuration Given(std::vector<std::pair<std::string, std::string>> settings, const std::string& file) {
  Configuration configuration;
  for (auto& [name, value] : settings)
    configuration.emplace(name, environment::Setting{value, file, file.empty() ? 0 : 1});
  return configuration;
}

// Precedence is settled name by name, not layer by layer. TAFELINO_DATA is in all three layers and
// comes from the first, TAFELINO_PRINTER from the second, and TAFELINO_DRIVE_A only the last one
// has. The empty TAFELINO_CURRENCY of the environment still beats EUR: being set counts, not
// having a text. The winner keeps its own file and line.
TEST(ConfigurationMerge, TheEnvironmentWinsOverTheUsersFileWhichWinsOverTheSystems) {
  // The order of the array is the precedence, highest first.
  const Configuration layers[] = {
      Given({{"TAFELINO_DATA", "/env"}, {"TAFELINO_CURRENCY", ""}}, ""),
      Given({{"TAFELINO_DATA", "/user"}, {"TAFELINO_PRINTER", "cups:"}, {"TAFELINO_CURRENCY", "EUR"}}, "user"),
      Given({{"TAFELINO_DATA", "/sys"}, {"TAFELINO_PRINTER", "pdf:/sys"}, {"TAFELINO_DRIVE_A", "/media/a"}}, "sys")};
  EXPECT_EQ(Entries(environment::Merged(layers)),
            (std::vector<std::string>{"TAFELINO_CURRENCY= @:0", "TAFELINO_DATA=/env @:0",
                                      "TAFELINO_DRIVE_A=/media/a @sys:1", "TAFELINO_PRINTER=cups: @user:1"}));
}

struct OriginCase {
  const char* name;
  std::string refusal;
  std::string shown;
};

class RefusalOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(RefusalOrigin, NamesTheFileThatGaveTheValue) {
  const Configuration settings = environment::Merged(
      std::vector<Configuration>{Given({{"TAFELINO_CURRENCY", "EURO"}}, ""),
                                 Given({{"TAFELINO_DATA", "~/daten"}, {"TAFELINO_PRINTER", "tcp:host"}}, kFile)});
  EXPECT_EQ(environment::WithOrigin(GetParam().refusal, settings), GetParam().shown);
}

// The name at the start of the refusal selects the setting, whether ':' or '=' follows it.
// TAFELINO_DATAX begins with the known name TAFELINO_DATA, so a bare prefix comparison would
// wrongly add an origin there. A value from the environment leaves the refusal unchanged.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalOrigin,
    ::testing::Values(OriginCase{"FromTheFile", "TAFELINO_DATA: no such directory",
                                 "TAFELINO_DATA: no such directory (from " + Place(1) + ")"},
                      OriginCase{"ValueInTheRefusal", "TAFELINO_PRINTER=tcp:host: expected tcp:HOST:PORT",
                                 "TAFELINO_PRINTER=tcp:host: expected tcp:HOST:PORT (from " + Place(1) + ")"},
                      OriginCase{"FromTheEnvironment", "TAFELINO_CURRENCY: 4 characters, expected 1 to 3 characters",
                                 "TAFELINO_CURRENCY: 4 characters, expected 1 to 3 characters"},
                      OriginCase{"AnotherRefusal", "TAFELINO_DATAX: odd", "TAFELINO_DATAX: odd"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
