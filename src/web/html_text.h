#pragma once

#include <string>
#include <string_view>

namespace web {

// A UTF-8 text as HTML text or attribute value: &, <, >, " and ' as
// references, and the control characters a page may not hold left out, so
// that no text of the data set can open markup.
void AppendHtmlEscaped(std::string& out, std::string_view utf8);
std::string HtmlEscaped(std::string_view utf8);

}  // namespace web
