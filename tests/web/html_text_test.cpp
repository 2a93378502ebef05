// A data text as HTML: the five characters that could open markup or end
// an attribute as references, the controls a page may not hold left out,
// everything else, UTF-8 included, as it is.
#include "web/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string text;
  std::string html;
};

class HtmlText : public testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlText, EscapesWhatCouldOpenMarkup) { EXPECT_EQ(web::HtmlEscaped(GetParam().text), GetParam().html); }

INSTANTIATE_TEST_SUITE_P(HtmlText, HtmlText,
                         testing::Values(EscapeCase{"<b>&\"", "&lt;b&gt;&amp;&quot;"},
                                         EscapeCase{"O'Brien's", "O&#39;Brien&#39;s"}, EscapeCase{"&amp;", "&amp;amp;"},
                                         EscapeCase{"Grünkohl 12,50 €", "Grünkohl 12,50 €"},
                                         EscapeCase{std::string("a\0b\x01\x1b\x7f"
                                                                "c",
                                                                7),
                                                    "abc"},
                                         EscapeCase{"a\tb\nc", "a\tb\nc"}, EscapeCase{"", ""}));

}  // namespace
