/*
 * Renders the web menu as strings in memory and puts them on disk in a separate step. WebMenu
 * checks the card numbers, builds the card pages and then the index, and adds the two QR files
 * when the house has a web address; WriteWebMenu takes the finished files. The Append functions
 * add to the end of one page string, so the order of the calls is the order of the HTML.
 * AppendHead opens the body and AppendFoot closes it, so a page needs both. Texts of the house and
 * the cards pass through AppendHtmlEscaped, while markup is appended as it stands.
 */
#include "web/web_menu.h"

#include <filesystem>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "base/atomic_replace.h"
#include "web/html_text.h"
#include "web/qr_code.h"

namespace web {

using publication::House;
using publication::MenuCard;
using publication::MenuEntry;
using publication::QrMatrix;

namespace {

constexpr std::string_view kIndexFileName = "index.html";
constexpr std::string_view kDailyCardFileName = "tageskarte.html";
constexpr std::string_view kQrSvgFileName = "qr.svg";
constexpr std::string_view kQrPngFileName = "qr.png";
// Bounded by the two digits in a card's file name, see TwoDigits.
constexpr int kLastCardNumber = 99;
// 10 pixels a module: 4 to 5 cm at 300 dpi for a short address, as a
// table's stand prints it.
constexpr int kQrPngPixelsPerModule = 10;

constexpr std::string_view kIndexHeading = "Unsere Karten";
constexpr std::string_view kAllCardsLink = "Alle Karten";
constexpr std::string_view kQrLabel = "QR-Code der Speisekarte";

// One style for every page: one column that a phone shows without
// sideways scrolling (long words break anywhere, the price keeps its place
// at the right), and paper without the links' frames.
constexpr std::string_view kStyle =
    "*{box-sizing:border-box}"
    "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}"
    "body{margin:0 auto;max-width:42rem;padding:1rem;font:1.0625rem/1.45 Georgia,\"DejaVu Serif\",serif;"
    "color:#1a1a1a;background:#fff;overflow-wrap:anywhere;hyphens:auto}"
    "header{text-align:center;margin-bottom:1.5rem}"
    ".house{font-size:1.5rem;font-weight:bold;margin:0}"
    ".address{margin:.25rem 0 0;color:#555}"
    "h1{font-size:1.4rem;text-align:center;margin:0 0 1rem;padding-bottom:.5rem;border-bottom:1px solid #ccc}"
    "h2{font-size:1.15rem;margin:1.25rem 0 .5rem}"
    ".dish{margin:0 0 .75rem}"
    ".dish p{margin:0}"
    ".line{display:flex;align-items:baseline;gap:.75rem}"
    ".name{flex:1 1 auto;min-width:0;font-weight:bold}"
    ".codes{font-size:.7em;font-weight:normal;line-height:0;color:#555;margin-left:.25em}"
    ".price{flex:none;margin-left:auto;white-space:nowrap;text-align:right;font-variant-numeric:tabular-nums}"
    ".more{color:#444;font-size:.95em}"
    ".space{height:1rem}"
    "footer{margin-top:2rem;padding-top:.75rem;border-top:1px solid #ccc;font-size:.85rem;color:#444}"
    ".legend{list-style:none;margin:0 0 .75rem;padding:0;columns:2 12rem}"
    ".note{margin:0}"
    ".cards{list-style:none;margin:0;padding:0}"
    ".cards li{margin:0 0 .5rem}"
    ".cards a{display:block;padding:.75rem 1rem;border:1px solid #ccc;border-radius:.5rem;color:inherit;"
    "text-decoration:none;font-size:1.15rem}"
    ".qr{margin:2rem auto 0;max-width:12rem;text-align:center}"
    ".qr svg{display:block;width:100%;height:auto}"
    ".qr figcaption{font-size:.8rem}"
    "nav{margin-top:.75rem}"
    "@media print{body{max-width:none;padding:0;font-size:11pt;color:#000}nav{display:none}"
    ".dish{break-inside:avoid}h2{break-after:avoid}a{color:#000;text-decoration:none}.cards a{border:none;padding:0}}";

// Holds for 0 to 99 only: 7 gives "07" and 42 gives "42", but 100 would give ':' as its first
// character. CheckNumbers rules such numbers out before a page is built.
std::string TwoDigits(int number) {
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// Both the file list and the index's links take their names from here, so they cannot drift apart.
// Different numbers in range give different names, and none of them is that of the index or a QR
// file.
std::string FileNameOf(int number) {
  return number == 0 ? std::string(kDailyCardFileName) : "karte-" + TwoDigits(number) + ".html";
}

// A card without a title still needs a text for its heading and its link: card 7 becomes "Karte
// 7", without the leading zero of its file name.
std::string TitleOf(const MenuCard& card) {
  return card.title.empty() ? "Karte " + std::to_string(card.number) : card.title;
}

// An element around an escaped text: <p class="note">…</p>.
void AppendElement(std::string& page, std::string_view open, std::string_view text, std::string_view close) {
  // Only the text is escaped. The open and close parts go in raw, so a text of the house or a card
  // must not be passed there.
  page += open;
  AppendHtmlEscaped(page, text);
  page += close;
}

void AppendHead(std::string& page, const House& house, std::string_view title) {
  page +=
      "<!doctype html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendHtmlEscaped(page, title);
  // The index passes the house's name as its title, and the comparison keeps it from appearing
  // twice. A card page gets "title – house".
  if (!house.name.empty() && house.name != title) AppendElement(page, " – ", house.name, "");
  page += "</title>\n<style>";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n";
}

void AppendHouse(std::string& page, const House& house) {
  page += "<header>\n";
  if (!house.name.empty()) AppendElement(page, "<p class=\"house\">", house.name, "</p>\n");
  // Collected apart from the page, so that an address of empty lines alone leaves no empty
  // paragraph. The lines "A", "" and "B" become "A<br>B", without a break for the empty one.
  std::string address;
  for (const std::string& line : house.address) {
    if (line.empty()) continue;
    if (!address.empty()) address += "<br>";
    AppendHtmlEscaped(address, line);
  }
  // The lines were escaped one by one above; escaping the whole here would show the breaks as
  // text.
  if (!address.empty()) page += "<p class=\"address\">" + address + "</p>\n";
  page += "</header>\n";
}

// The first call passes no closing tag, so the name's span stays open and takes in the codes. They
// then wrap together with the name, while the price is a separate item of the flex line.
void AppendDish(std::string& page, const MenuEntry& dish) {
  AppendElement(page, "<div class=\"dish\"><p class=\"line\"><span class=\"name\">", dish.name, "");
  if (!dish.codes.empty()) AppendElement(page, "<sup class=\"codes\">", dish.codes, "</sup>");
  page += "</span>";
  if (!dish.price.empty()) AppendElement(page, " <span class=\"price\">", dish.price, "</span>");
  page += "</p>";
  for (const std::string& line : dish.lines) AppendElement(page, "\n<p class=\"more\">", line, "</p>");
  page += "</div>\n";
}

void AppendEntry(std::string& page, const MenuEntry& entry) {
  // A heading without a name is shown as a gap, since an empty h2 would still be announced as a
  // heading by a screen reader.
  const bool space =
      entry.kind == MenuEntry::Kind::kSpace || (entry.kind == MenuEntry::Kind::kHeading && entry.name.empty());
  if (space) {
    page += "<div class=\"space\"></div>\n";
  } else if (entry.kind == MenuEntry::Kind::kHeading) {
    AppendElement(page, "<h2>", entry.name, "</h2>\n");
  } else {
    AppendDish(page, entry);
  }
}

// Closes the body and the document as well, so it has to be the last call for a page. linkIndex is
// false for the index, which would otherwise link to itself.
void AppendFoot(std::string& page, const std::vector<std::string>& legend, const House& house, bool linkIndex) {
  page += "<footer>\n";
  if (!legend.empty()) {
    page += "<ul class=\"legend\">";
    for (const std::string& line : legend) AppendElement(page, "<li>", line, "</li>");
    page += "</ul>\n";
  }
  if (!house.footer.empty()) AppendElement(page, "<p class=\"note\">", house.footer, "</p>\n");
  if (linkIndex) {
    page += "<nav><a href=\"" + std::string(kIndexFileName) + "\">" + std::string(kAllCardsLink) + "</a></nav>\n";
  }
  page += "</footer>\n</body>\n</html>\n";
}

std::string CardPage(const House& house, const MenuCard& card) {
  std::string page;
  AppendHead(page, house, TitleOf(card));
  AppendHouse(page, house);
  AppendElement(page, "<main>\n<h1>", TitleOf(card), "</h1>\n");
  for (const MenuEntry& entry : card.entries) AppendEntry(page, entry);
  page += "</main>\n";
  AppendFoot(page, card.legend, house, true);
  return page;
}

void AppendQrFigure(std::string& page, const House& house, const QrMatrix& qr) {
  // The SVG is markup and goes in unescaped; the address below it is a text of the house and is
  // escaped.
  page += "<figure class=\"qr\" role=\"img\" aria-label=\"" + std::string(kQrLabel) + "\">" + QrSvgElement(qr);
  AppendElement(page, "<figcaption>", house.webAddress, "</figcaption></figure>\n");
}

// A null qr means that the house has no web address, and the figure is left out.
std::string IndexPage(const House& house, const std::vector<MenuCard>& cards, const QrMatrix* qr) {
  std::string page;
  // Without a house name the heading doubles as the page's title.
  AppendHead(page, house, house.name.empty() ? kIndexHeading : std::string_view(house.name));
  AppendHouse(page, house);
  page += "<main>\n<h1>" + std::string(kIndexHeading) + "</h1>\n<ul class=\"cards\">\n";
  for (const MenuCard& card : cards) {
    // The link's target needs no escaping: FileNameOf builds it from fixed letters and digits.
    AppendElement(page, "<li><a href=\"" + FileNameOf(card.number) + "\">", TitleOf(card), "</a></li>\n");
  }
  page += "</ul>\n";
  if (qr != nullptr) AppendQrFigure(page, house, *qr);
  page += "</main>\n";
  AppendFoot(page, {}, house, false);
  return page;
}

// Two cards of one number would give two files of the same name, and both index links would lead
// to that one name.
void CheckNumbers(const std::vector<MenuCard>& cards) {
  std::set<int> seen;
  for (const MenuCard& card : cards) {
    if (card.number < 0 || card.number > kLastCardNumber) {
      throw std::invalid_argument("web menu: card number " + std::to_string(card.number) + " out of range");
    }
    // insert reports false in second when the number is already in the set.
    if (!seen.insert(card.number).second) {
      throw std::invalid_argument("web menu: card " + std::to_string(card.number) + " given twice");
    }
  }
}

}  // namespace

std::vector<WebFile> WebMenu(const House& house, const std::vector<MenuCard>& cards) {
  CheckNumbers(cards);
  std::vector<WebFile> files;
  // Room for the cards and at most three more: the index and the two QR files.
  files.reserve(cards.size() + 3);
  for (const MenuCard& card : cards) files.push_back({FileNameOf(card.number), CardPage(house, card)});
  // EncodeQr throws for an empty text, so a house without an address leaves before it is called.
  if (house.webAddress.empty()) {
    files.push_back({std::string(kIndexFileName), IndexPage(house, cards, nullptr)});
    return files;
  }
  // One matrix serves the index, the SVG and the PNG, so all three show the same code. An address
  // that is too long throws here, and the caller gets no files at all.
  const QrMatrix qr = EncodeQr(house.webAddress);
  files.push_back({std::string(kIndexFileName), IndexPage(house, cards, &qr)});
  files.push_back({std::string(kQrSvgFileName), QrSvg(qr)});
  files.push_back({std::string(kQrPngFileName), QrPng(qr, kQrPngPixelsPerModule)});
  return files;
}

void WriteWebMenu(const std::string& directory, const std::vector<WebFile>& files) {
  // With the error_code overload a failure is reported in made, to be thrown below with the
  // directory's name. A directory that already exists is no error.
  std::error_code made;
  std::filesystem::create_directories(directory, made);
  if (made) throw std::runtime_error("web menu: directory " + directory + " not made: " + made.message());
  std::vector<base::FileContent> contents;
  contents.reserve(files.size());
  for (const WebFile& file : files) contents.push_back({file.name, file.bytes});
  try {
    base::ReplaceFiles(directory, contents);
  } catch (const base::ReplaceError& failure) {
    throw std::runtime_error("web menu: " + (std::filesystem::path(directory) / failure.File()).string() +
                             " not written: " + failure.code().message());
  }
}

}  // namespace web
