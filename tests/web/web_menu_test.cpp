// The web menu's files: their names, the pages' content with every data
// text escaped, the index's links, no resource from outside, strict HTML5,
// and writing them into a directory.
#include "web/web_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>

#include "web/qr_code.h"
#include "support/child_process.h"
#include "support/temp_directory.h"
#include "web_menu_fixture.h"

namespace {

using web::WebFile;
using web::WebMenu;

// The reference points into the vector passed in. A caller that passes a temporary has to copy
// what it needs within the same statement, as the tests that take `.bytes` into a string do. An
// absent name throws, so the test fails with that name instead of dereferencing end().
const WebFile& FileNamed(const std::vector<WebFile>& files, const std::string& name) {
  const auto file = std::find_if(files.begin(), files.end(), [&](const WebFile& f) { return f.name == name; });
  if (file == files.end()) throw std::runtime_error("no file " + name);
  return *file;
}

// Keeps the order of the files, so the comparisons made with it check the sequence as well as the
// set of names.
std::vector<std::string> NamesOf(const std::vector<WebFile>& files) {
  std::vector<std::string> names;
  for (const WebFile& file : files) names.push_back(file.name);
  return names;
}

bool Has(const std::string& page, const std::string& part) { return page.find(part) != std::string::npos; }

TEST(WebMenu, APageForEachCardTheIndexAndTheQrCode) {
  const auto files = WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards());
  // The cards come first, in the order given, then the index and the two QR files. The fixture's
  // card 0 becomes tageskarte.html, while 7 is padded to two digits as karte-07.html.
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"tageskarte.html", "karte-07.html", "karte-12.html", "index.html",
                                                      "qr.svg", "qr.png"}));
  // Encoding the same address again gives the matrix to compare with: the SVG file has to match
  // byte for byte, and the index has to contain the same symbol as an inline element.
  const publication::QrMatrix qr = web::EncodeQr(web_menu_fixture::kWebAddress);
  EXPECT_EQ(FileNamed(files, "qr.svg").bytes, web::QrSvg(qr));
  // Only the eight-byte PNG signature is compared; the image data after it is not checked here.
  EXPECT_EQ(FileNamed(files, "qr.png").bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_TRUE(Has(FileNamed(files, "index.html").bytes, web::QrSvgElement(qr))) << "the index shows it";
}

TEST(WebMenu, WithoutAWebAddressNoQrCode) {
  publication::House house = web_menu_fixture::House();
  // An empty address drops both QR files from the list and the inline drawing from the index; the
  // card pages stay.
  house.webAddress.clear();
  const auto files = WebMenu(house, web_menu_fixture::Cards());
  EXPECT_EQ(NamesOf(files),
            (std::vector<std::string>{"tageskarte.html", "karte-07.html", "karte-12.html", "index.html"}));
  EXPECT_FALSE(Has(FileNamed(files, "index.html").bytes, "<svg"));
}

TEST(WebMenu, TheIndexLinksEveryCardByItsTitle) {
  const std::string index =
      FileNamed(WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards()), "index.html").bytes;
  // Matches only a link whose sole attribute is href and whose text holds no tag. The captured
  // text is page source, so the expected title still reads "&amp;".
  const std::regex link("<a href=\"([^\"]*)\">([^<]*)</a>");
  std::vector<std::string> links;
  for (auto it = std::sregex_iterator(index.begin(), index.end(), link); it != std::sregex_iterator(); ++it) {
    links.push_back((*it)[1].str() + " " + (*it)[2].str());
  }
  // The last card has no title, so its link text is made from its number: 12 gives "Karte 12".
  EXPECT_EQ(links, (std::vector<std::string>{"tageskarte.html Tageskarte", "karte-07.html Getränke &amp; Säfte",
                                             "karte-12.html Karte 12"}));
}

TEST(WebMenu, ACardPageShowsTheHouseEveryEntryTheLegendAndTheFooter) {
  const std::string page =
      FileNamed(WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards()), "tageskarte.html").bytes;
  const std::vector<std::string> inOrder = {
      "<title>Tageskarte – Gasthof &quot;Zur Linde&quot; &amp; Söhne</title>",
      "<p class=\"house\">Gasthof &quot;Zur Linde&quot; &amp; Söhne</p>",
      "<p class=\"address\">Lindenweg 3<br>79098 Freiburg</p>",  // the empty line left out
      "<h1>Tageskarte</h1>",
      "<h2>Suppen</h2>",
      "<span class=\"name\">Grießnockerlsuppe<sup class=\"codes\">A,C</sup></span> <span class=\"price\">4,80 €</span>",
      "<p class=\"more\">mit Schnittlauch</p>",
      "<div class=\"space\"></div>",
      "<h2>Hauptgerichte</h2>",
      "<span class=\"name\">&lt;b&gt;&amp;&quot;<sup class=\"codes\">A,2</sup></span>",
      "<p class=\"more\">&lt;i&gt;nach Art des Hauses&lt;/i&gt;</p>",
      "<p class=\"more\">mit Bratkartoffeln</p>\n<p class=\"more\">und Salat vom Buffet</p>",
      "<span class=\"name\">Kaiserschmarrn</span></p>",  // no price, no codes
      "<ul class=\"legend\"><li>A Gluten</li><li>C Ei</li><li>2 mit Konservierungsstoff</li></ul>",
      "<p class=\"note\">Alle Preise in Euro inkl. MwSt. und Bedienung</p>",
      "<a href=\"index.html\">",
  };
  // The search resumes behind the previous match, so a text that occurs twice, such as the house's
  // name in the title and in the heading, needs its own occurrence for each part. The ASSERT has
  // to stop at a miss, since adding to npos would wrap round and restart the search near the
  // beginning.
  std::size_t at = 0;
  for (const std::string& part : inOrder) {
    const std::size_t found = page.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << part;
    at = found + part.size();
  }
  EXPECT_FALSE(Has(page, "<b>")) << "a dish's name opens no markup";
}

TEST(WebMenu, NoPageHasAScriptOrAnythingFromOutside) {
  for (const WebFile& file : WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards())) {
    if (!file.name.ends_with(".html")) continue;
    SCOPED_TRACE(file.name);
    const std::string& page = file.bytes;
    EXPECT_TRUE(
        page.starts_with("<!doctype html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"));
    // These are plain substring searches over the whole page, style and dish texts included, so a
    // fixture text containing one of them would fail the test too. Link targets are checked
    // separately below.
    for (const char* outside : {"<script", "<link", "<img", "<iframe", "src=", "url(", "@import"}) {
      EXPECT_FALSE(Has(page, outside)) << outside;
    }
    EXPECT_EQ(page.find("<style>"), page.rfind("<style>")) << "one style";
    const std::regex href("href=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it) {
      // regex_match needs the whole target to fit, so an absolute address or a path with a
      // directory fails even if it ends in a valid page name.
      EXPECT_TRUE(std::regex_match((*it)[1].str(), std::regex("index\\.html|tageskarte\\.html|karte-\\d\\d\\.html")))
          << (*it)[1];
    }
  }
}

// Each page parsed as a browser parses it, strictly: any parse error of
// HTML5 (a stray tag, a bad reference, an unclosed element) fails. Debian's
// Python, where its html5lib is, whatever else PATH finds first.
TEST(WebMenu, EveryPageIsStrictHtml5) {
  testing_support::TempDirectory directory;
  // With -c, Python takes the next argument as the program and leaves the rest in sys.argv[1:], so
  // the script must come before the page paths added below. A parse error ends it with an uncaught
  // exception, which gives a nonzero exit code and a traceback in err.
  std::vector<std::string> arguments = {"-c",
                                        "import sys, html5lib\n"
                                        "for name in sys.argv[1:]:\n"
                                        "    with open(name, 'rb') as page:\n"
                                        "        html5lib.HTMLParser(strict=True).parse(page)\n"};
  for (const WebFile& file : WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards())) {
    if (!file.name.ends_with(".html")) continue;
    directory.Write(file.name, file.bytes);
    arguments.push_back((directory / file.name).string());
  }
  const auto parse = testing_support::RunChild("/usr/bin/python3", arguments);
  EXPECT_EQ(parse.exitCode, 0) << parse.err;
}

TEST(WebMenu, ACardNumberOutOfRangeOrGivenTwiceIsRefused) {
  auto cards = web_menu_fixture::Cards();
  // Each assignment replaces the last, so each call has a single cause for refusal: 100 needs
  // three digits, -1 is negative, and 12 is already the third card's number, which would give two
  // files named karte-12.html.
  cards[1].number = 100;
  EXPECT_THROW(WebMenu(web_menu_fixture::House(), cards), std::invalid_argument);
  cards[1].number = -1;
  EXPECT_THROW(WebMenu(web_menu_fixture::House(), cards), std::invalid_argument);
  cards[1].number = 12;
  EXPECT_THROW(WebMenu(web_menu_fixture::House(), cards), std::invalid_argument);
}

TEST(WebMenu, AnAddressTooLongForAQrCodeIsRefused) {
  publication::House house = web_menu_fixture::House();
  // 20 characters plus 3000 make 3020, more than the 2953 bytes the largest QR code can hold. The
  // expected type is runtime_error, unlike the invalid_argument for a bad card number.
  house.webAddress = "https://example.org/" + std::string(3000, 'x');
  EXPECT_THROW(WebMenu(house, web_menu_fixture::Cards()), std::runtime_error);
}

// Binary mode keeps the bytes unchanged, which the PNG comparison needs. A file that cannot be
// opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteWebMenu, MakesTheDirectoryAndReplacesTheFiles) {
  testing_support::TempDirectory scratch;
  // Neither www nor karte exists yet, so the first write has to create both levels.
  const std::filesystem::path directory = scratch / "www/karte";
  web::WriteWebMenu(directory, {{"index.html", "old"}, {"karte-01.html", "old card"}});
  EXPECT_EQ(ReadFile(directory / "index.html"), "old");
  const auto files = WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards());
  web::WriteWebMenu(directory, files);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"index.html", "karte-01.html", "karte-07.html", "karte-12.html", "qr.png",
                                             "qr.svg", "tageskarte.html"}))
      << "no temporary left; a file not in the menu stays";
  for (const WebFile& file : files) EXPECT_EQ(ReadFile(directory / file.name), file.bytes) << file.name;
}

// A failure names the file in one line, and leaves the old files as they
// were when it comes before the first rename.
TEST(WriteWebMenu, AFailureThrowsOneLineThatNamesTheFile) {
  testing_support::TempDirectory scratch;
  scratch.Write("index.html", "old");
  // qr.svg comes after the pages in the list, so the checks on index.html and tageskarte.html
  // below show that no earlier page was put in place before the failure.
  std::filesystem::create_directory(scratch / "qr.svg");  // no file can replace a directory
  const auto files = WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards());
  try {
    web::WriteWebMenu(scratch.Path(), files);
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    const std::string reason = failure.what();
    EXPECT_TRUE(Has(reason, (scratch / "qr.svg").string())) << reason;
    EXPECT_FALSE(Has(reason, "\n")) << reason;
  }
  EXPECT_EQ(scratch.Read("index.html"), "old");
  EXPECT_FALSE(scratch.Exists("tageskarte.html"));

  scratch.Write("plain-file", "");
  // First the target itself is a plain file, then its parent is. std::filesystem's own exception
  // derives from runtime_error, so it would satisfy these two checks as well.
  EXPECT_THROW(web::WriteWebMenu(scratch / "plain-file", files), std::runtime_error);
  EXPECT_THROW(web::WriteWebMenu(scratch / "plain-file/below", files), std::runtime_error);
}

}  // namespace
