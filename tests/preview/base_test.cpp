// The <base> a preview copy gets: where it goes, what it names, and when a
// page gets none.
#include "preview/base.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

#include "tests/support/case_name.h"

namespace {

// The page as the browser is shown it.
std::string Previewed(const std::string& page, const std::string& path) {
  const std::optional<preview::BaseInsert> base = preview::BaseFor(page, path);
  if (!base) return page;
  return page.substr(0, base->at) + base->tag + page.substr(base->at);
}

constexpr const char* kPage = "/home/u/site/page.htm";
constexpr const char* kBase = "<base href=\"file:///home/u/site/\">";

struct BaseCase {
  const char* name;
  std::string page;
  std::string path;
  std::string previewed;
};
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

const BaseCase kBases[] = {
    {"after_head", "<html><head><title>t</title></head><body><img src=\"a.png\"></body></html>", kPage,
     std::string("<html><head>") + kBase + "<title>t</title></head><body><img src=\"a.png\"></body></html>"},
    {"head_with_attributes", "<HEAD lang=\"ru\" data-x='a>b'>\n<link rel=stylesheet href=s.css>", kPage,
     std::string("<HEAD lang=\"ru\" data-x='a>b'>") + kBase + "\n<link rel=stylesheet href=s.css>"},
    {"header_is_no_head", "<header>x</header><head></head>", kPage,
     std::string("<header>x</header><head>") + kBase + "</head>"},
    {"head_in_comment_passed_over", "<!-- <head> --><head>", kPage, std::string("<!-- <head> --><head>") + kBase},
    {"no_head_at_top", "<p>привет</p>\n", kPage, std::string(kBase) + "<p>привет</p>\n"},
    {"no_head_behind_doctype", "<!DOCTYPE html>\n<p>x</p>", kPage,
     std::string("<!DOCTYPE html>") + kBase + "\n<p>x</p>"},
    {"no_head_behind_bom", "\xEF\xBB\xBF<p>x</p>", kPage, std::string("\xEF\xBB\xBF") + kBase + "<p>x</p>"},
    {"empty_page", "", kPage, kBase},
    {"own_base_kept", "<head><BASE HREF=\"http://example.org/\"></head>", kPage,
     "<head><BASE HREF=\"http://example.org/\"></head>"},
    {"own_base_in_body_kept", "<head></head><body><base href='/x/'>", kPage, "<head></head><body><base href='/x/'>"},
    {"base_without_href_gets_one", "<head><base target=\"_blank\"></head>", kPage,
     std::string("<head>") + kBase + "<base target=\"_blank\"></head>"},
    {"base_in_script_is_no_base", "<head><script>var s = '<base href=x>';</script></head>", kPage,
     std::string("<head>") + kBase + "<script>var s = '<base href=x>';</script></head>"},
    {"unnamed_page_none", "<head></head>", "", "<head></head>"},
    {"spaces_and_cyrillic_encoded", "<head>", "/home/u/мои сайты/a b.htm",
     "<head><base href=\"file:///home/u/%D0%BC%D0%BE%D0%B8%20%D1%81%D0%B0%D0%B9%D1%82%D1%8B/\">"},
    {"reserved_encoded", "<head>", "/w/a&b \"c\" #1 50%?/p.htm",
     "<head><base href=\"file:///w/a%26b%20%22c%22%20%231%2050%25%3F/\">"},
    {"page_in_root", "<head>", "/p.htm", "<head><base href=\"file:///\">"},
};

class Base : public testing::TestWithParam<BaseCase> {};

TEST_P(Base, GoesRightAfterTheHeadAndNamesThePagesFolder) {
  const BaseCase& c = GetParam();
  EXPECT_EQ(Previewed(c.page, c.path), c.previewed);
}

INSTANTIATE_TEST_SUITE_P(Pages, Base, testing::ValuesIn(kBases), CaseName());

TEST(BaseFor, ARelativePathCountsFromTheCurrentFolder) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::optional<preview::BaseInsert> base = preview::BaseFor("", "site/page.htm");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->tag, "<base href=\"" + preview::FileUrl(std::string(cwd) + "/site/") + "\">");
}

TEST(FileUrl, EncodesEveryByteButTheUnreservedAndSlashes) {
  EXPECT_EQ(preview::FileUrl("/run/user/1000/zelto/preview-7.html"), "file:///run/user/1000/zelto/preview-7.html");
  EXPECT_EQ(preview::PercentEncodePath("/a b/Я~_.-"), "/a%20b/%D0%AF~_.-");
  EXPECT_EQ(preview::PercentEncodePath(std::string("\x01\xff:@+", 5)), "%01%FF%3A%40%2B");
}

}  // namespace
