// tafelino-escp2pdf, the program: a spool file in, a PDF out; exit code 1
// and a message on stderr for what it cannot convert (the missing fonts
// with their package), and then no output.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host_printers/pdf/pdf_tools.h"
#include "support/no_fonts.h"
#include "support/scoped_environment.h"
#include "support/temp_directory.h"

namespace {

using testing_support::ChildRun;
using testing_support::RunChild;
using testing_support::TempDirectory;

const std::string kBoldOn("\x1b\x45\x00", 3);
const std::string kBoldOff("\x1b\x46\x00", 3);

ChildRun Convert(const std::vector<std::string>& arguments) { return RunChild(TAFELINO_ESCP2PDF, arguments); }

// A spool file of two printouts, in pieces larger than the program reads
// at once: every page comes out, the umlauts of CP437 as well.
TEST(Escp2Pdf, ConvertsASpoolFileIntoAPdfOfItsPages) {
  TempDirectory dir;
  std::string spool = kBoldOn + "Tageskarte" + kBoldOff + "\r\n" +
                      "Gr\x81"
                      "ner Salat\r\n\f";
  for (int page = 2; page <= 40; ++page) spool += std::string(3000, '\0') + "Seite " + std::to_string(page) + "\f";
  dir.Write("lpt1.prn", spool);

  const ChildRun run = Convert({(dir / "lpt1.prn").string(), (dir / "karte.pdf").string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("tafelino-escp2pdf:"), std::string::npos) << run.err;  // no message of its own
  const pdf_tests::PageLines pages = pdf_tests::PdfPages(dir / "karte.pdf");
  ASSERT_EQ(pages.size(), 40U);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Tageskarte", "Grüner Salat"}));
  EXPECT_EQ(pages[39], std::vector<std::string>{"Seite 40"});
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"karte.pdf", "lpt1.prn"}));
}

TEST(Escp2Pdf, AnExistingOutputIsReplacedWhole) {
  TempDirectory dir;
  dir.Write("in.prn", "neu\f");
  dir.Write("out.pdf", "alt");
  const ChildRun run = Convert({(dir / "in.prn").string(), (dir / "out.pdf").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(pdf_tests::PdfPages(dir / "out.pdf"), (pdf_tests::PageLines{{"neu"}}));
}

// Alone on the command line, before anything is read or written.
TEST(Escp2Pdf, HelpAndVersionAnswerOnStandardOutput) {
  const ChildRun help = Convert({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: tafelino-escp2pdf INPUT OUTPUT.pdf\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\nExit codes:\n"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  const ChildRun version = Convert({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "tafelino-escp2pdf 1.1\n");
  EXPECT_EQ(version.err, "");
}

struct Refusal {
  const char* name;
  std::vector<std::string> arguments;  // in the temporary directory, "in.prn" holding input
  std::optional<std::string> input;    // in.prn, when there is one
  std::string message;
  bool withoutFonts = false;  // a system without any font
};

class Escp2PdfRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(Escp2PdfRefusalTest, ExitsWithOneAndAMessageAndWritesNothing) {
  const Refusal& r = GetParam();
  TempDirectory dir;
  if (r.input) dir.Write("in.prn", *r.input);
  std::vector<std::string> arguments;
  for (const std::string& argument : r.arguments) arguments.push_back((dir / argument).string());
  const testing_support::EmptyFontConfiguration noFonts;
  std::optional<testing_support::ScopedEnvironmentVariable> fontConfiguration;
  if (r.withoutFonts) fontConfiguration.emplace("FONTCONFIG_FILE", noFonts.Path().string());

  const ChildRun run = Convert(arguments);

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(dir.Exists("out.pdf"));
  const std::vector<std::string> names = dir.FileNames();
  EXPECT_LE(names.size(), 1U) << "left behind: " << names.back();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escp2PdfRefusalTest,
    ::testing::Values(
        Refusal{"NoArguments", {}, std::nullopt, "usage: tafelino-escp2pdf INPUT OUTPUT.pdf"},
        Refusal{"OneArgument", {"in.prn"}, "x", "usage:"},
        Refusal{"MissingInput", {"fehlt.prn", "out.pdf"}, std::nullopt, "fehlt.prn: No such file or directory"},
        Refusal{"EmptyInput", {"in.prn", "out.pdf"}, "", "in.prn: nothing is printed"},
        Refusal{"OnlyControlCodes", {"in.prn", "out.pdf"}, kBoldOn + "\r\n", "nothing is printed"},
        Refusal{"OutputDirectoryMissing", {"in.prn", "fehlt/out.pdf"}, "x", "No such file or directory"},
        Refusal{"WithoutFonts",
                {"in.prn", "out.pdf"},
                "Tageskarte\f",
                "tafelino-escp2pdf: font not found: DejaVu Sans Mono (package fonts-dejavu-core)",
                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
