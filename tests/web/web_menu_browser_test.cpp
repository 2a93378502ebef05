// The web menu's pages laid out by a real browser, headless Chromium, as a
// phone (360 px) and a desktop (1280 px) show them: no page scrolls
// sideways, every dish's name and price stands whole inside the width, the
// price at the right of its line, and no text of a dish became markup. A
// checking page beside the menu's loads each page in a frame, measures it
// and writes what it found into its own document, which the browser dumps;
// the menu's pages stay without a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "web/web_menu.h"
#include "support/child_process.h"
#include "support/temp_directory.h"
#include "web_menu_fixture.h"

namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

// One frame per page, as wide as the query asks (the headless window is
// never narrower than 500 px) and too tall to scroll; when all are loaded,
// one line per page: "PAGE width=W names=N prices=N" and the problems
// found, or "ok".
constexpr const char* kCheckingPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>body{margin:0}iframe{display:block;border:0;height:30000px}</style></head>
<body><pre id="result">pending</pre>
<script>
const pages = ['tageskarte.html', 'karte-07.html', 'karte-12.html', 'index.html'];
const lines = [], frameWidth = new URLSearchParams(location.search).get('width');
function check(name, frame) {
  const doc = frame.contentDocument, width = frame.contentWindow.innerWidth, problems = [];
  if (doc.documentElement.scrollWidth > width) problems.push('scrolls ' + doc.documentElement.scrollWidth + ' > ' + width);
  const names = doc.querySelectorAll('.dish .name'), prices = doc.querySelectorAll('.dish .price');
  for (const element of [...names, ...prices, ...doc.querySelectorAll('h1, h2, .legend li, .cards a')]) {
    const box = element.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0 && box.left >= 0 && box.right <= width))
      problems.push('outside: ' + element.textContent + ' ' + box.left + '..' + box.right);
  }
  if (doc.querySelector('main b, main i')) problems.push('a text became markup');
  for (const price of prices) {
    const line = price.parentElement.getBoundingClientRect(), box = price.getBoundingClientRect();
    if (Math.abs(line.right - box.right) > 1) problems.push('not at the right: ' + price.textContent);
  }
  return name + ' width=' + width + ' names=' + names.length + ' prices=' + prices.length + ' ' + (problems.length ? problems.join('; ') : 'ok');
}
let loaded = 0;
for (const name of pages) {
  const frame = document.createElement('iframe');
  frame.addEventListener('load', () => {
    lines.push(check(name, frame));
    if (++loaded === pages.length) document.getElementById('result').textContent = lines.sort().join('\n');
  });
  frame.style.width = frameWidth + 'px';
  frame.src = name;
  document.body.appendChild(frame);
}
</script></body></html>
)";

class WebMenuInBrowser : public testing::TestWithParam<int> {};

TEST_P(WebMenuInBrowser, NoSidewaysScrollAndEveryDishAndPriceInside) {
  if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << "no Chromium installed";
  testing_support::TempDirectory directory;
  web::WriteWebMenu(directory.Path(),
                            web::WebMenu(web_menu_fixture::House(), web_menu_fixture::Cards()));
  directory.Write("check.html", kCheckingPage);
  const int width = GetParam();
  const auto run = testing_support::RunChild(
      kChromium, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--allow-file-access-from-files",
                  "--user-data-dir=" + (directory / "profile").string(), "--virtual-time-budget=5000",
                  "--window-size=" + std::to_string(width) + ",2000", "--dump-dom",
                  "file://" + (directory / "check.html").string() + "?width=" + std::to_string(width)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::smatch result;
  ASSERT_TRUE(std::regex_search(run.out, result, std::regex("<pre id=\"result\">([^<]*)</pre>"))) << run.out;
  const std::string w = " width=" + std::to_string(width);
  EXPECT_EQ(result[1].str(), "index.html" + w + " names=0 prices=0 ok\n" +  //
                                 "karte-07.html" + w + " names=1 prices=1 ok\n" + "karte-12.html" + w +
                                 " names=1 prices=1 ok\n" + "tageskarte.html" + w + " names=4 prices=3 ok");
}

INSTANTIATE_TEST_SUITE_P(WebMenu, WebMenuInBrowser, testing::Values(360, 1280),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

}  // namespace
