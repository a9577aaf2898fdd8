// The web page form: colour classes, escaping and screens.
#include "html_form.h"

#include <gtest/gtest.h>

#include <regex>

namespace boardlst_view {
namespace {

// Builds the screen model from the list bytes and writes its page into memory; a failed write only
// fails the EXPECT, and the partial text is still returned for the caller's own checks.
std::string pageOf(std::string_view list, std::string_view title = "boardlst.lst") {
  StringOutput out;
  EXPECT_TRUE(writeHtmlForm(buildScreenModel(list), title, out).ok());
  return out.text();
}

// The text between the first screen's start and the last screen's end.
std::string screensOf(const std::string& page) {
  const std::string start = "<pre class=\"screen\">\n";
  // The slice starts just past the first screen's opening tag and runs to the last closing tag, so
  // tags between screens stay in the result, which is how a screen boundary shows up in the
  // expected text.
  const size_t from = page.find(start) + start.size();
  return page.substr(from, page.rfind("</pre>") - from);
}

TEST(HtmlFormTest, ColoursAreClassesOfTheVgaPalette) {
  const std::string page = pageOf("x");
  const char* kPalette[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                              "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                              "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};
  // Palette index n needs both a foreground rule .fn and a background rule .bn with the same
  // colour, matched character for character as the page writes them.
  for (int colour = 0; colour < 16; ++colour) {
    const std::string n = std::to_string(colour);
    EXPECT_NE(page.find(".f" + n + " { color: " + kPalette[colour] + "; }"), std::string::npos)
        << "foreground " << colour;
    EXPECT_NE(page.find(".b" + n + " { background-color: " + kPalette[colour] + "; }"),
              std::string::npos)
        << "background " << colour;
  }
}

TEST(HtmlFormTest, TextGetsTheClassesOfItsColourOnly) {
  // Light grey on black gets no class: "@0E@" yields only f14 and "@17@" only b1, while "@1E@"
  // (background 1, foreground 14) yields both, as "f14 b1".
  const struct {
    const char* list;
    const char* screen;
  } cases[] = {
      {"plain", "plain"},
      {"@1E@x", "<span class=\"f14 b1\">x</span>"},
      {"@0E@x", "<span class=\"f14\">x</span>"},
      {"@17@x", "<span class=\"b1\">x</span>"},
      {"@03@a\r\n@0B@b\r\n", "<span class=\"f3\">a</span>\n<span class=\"f11\">b</span>\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screensOf(pageOf(c.list)), c.screen) << c.list;
  }
}

TEST(HtmlFormTest, AClearAfterTextStartsANewScreen) {
  // Neither the leading clear nor the second of the two back-to-back clears yields an empty screen
  // in the page, so one boundary alone separates a and b.
  EXPECT_EQ(screensOf(pageOf("@CLS@a\r\n@CLS@@CLS@b")), "a\n</pre>\n<pre class=\"screen\">\nb");
}

TEST(HtmlFormTest, EveryCharacterIsEscapedAndThePageIsAscii) {
  std::string everyByte;
  // Takes every byte except 0, '@' (which could begin a display code), LF and CR (line ends) and
  // 26 (which would end the contents early).
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '@' && byte != 10 && byte != 13 && byte != 26)
      everyByte.push_back(char(byte));
  }
  const std::string page = pageOf(everyByte + "<script>alert('x')</script>", "<b>&\".lst");
  // Span tags are removed so that the quotes in their class attributes are not taken for unescaped
  // text.
  const std::string text = std::regex_replace(screensOf(page), std::regex("</?span[^>]*>"), "");
  for (char c : std::string("<>\"'")) {
    EXPECT_EQ(text.find(c), std::string::npos) << "unescaped " << c;
  }
  for (unsigned char c : page) {
    ASSERT_LT(c, 0x80) << "the page must be ASCII";
  }
  // Since the whole page is ASCII, the high bytes of the input can appear only as numeric
  // character references such as this one.
  EXPECT_NE(text.find("&#x2550;"), std::string::npos);
  EXPECT_NE(text.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("<title>&lt;b&gt;&amp;&quot;.lst</title>"), std::string::npos);
  // The page holds no script element at all, neither from the input nor from the writer itself.
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace boardlst_view
