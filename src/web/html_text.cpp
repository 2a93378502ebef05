#include "web/html_text.h"

namespace web {

namespace {

// The characters a page may hold below the space: tab, line feed, carriage
// return; the rest, and DEL, are not allowed in HTML text.
bool AllowedControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }
bool Control(char c) { return (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) && !AllowedControl(c); }

}  // namespace

void AppendHtmlEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (!Control(c)) out.push_back(c);
    }
  }
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendHtmlEscaped(out, utf8);
  return out;
}

}  // namespace web
