// What a preview copy gets: the <base>, where it goes, what it names, and when
// a page gets none; the copy's address in links within the page.
#include "preview/base.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/support/case_name.h"

namespace {

// Links within the page are expected to lead to this address.
constexpr const char* kCopy = "file:///run/c/preview-1.html";

// The page as the browser is shown it.
std::string Previewed(const std::string& page, const std::string& path) {
  // Applies the inserts by hand, which also checks what they must keep to: positions never go back
  // and never pass the end of the page. Several inserts at one position come out in list order.
  std::string shown;
  std::size_t from = 0;
  for (const preview::Insert& insert : preview::PreviewInserts(page, path, kCopy)) {
    EXPECT_GE(insert.at, from);
    EXPECT_LE(insert.at, page.size());
    shown += page.substr(from, insert.at - from) + insert.text;
    from = insert.at;
  }
  return shown + page.substr(from);
}

constexpr const char* kPage = "/home/u/site/page.htm";
// The folder of kPage. The final slash matters, since without it a browser would take "site" for a
// file name and look for a.png in /home/u/.
constexpr const char* kBase = "<base href=\"file:///home/u/site/\">";

struct BaseCase {
  const char* name;
  std::string page;
  // Empty for a page that has no file yet; such a page gets no base.
  std::string path;
  std::string previewed;
};
// GoogleTest calls this to show a parameter, so a failure names the case instead of dumping the
// struct.
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

// The base goes right behind the first real <head> tag. Without one it goes behind the doctype or
// byte order mark, or else to the very top. A page keeps its own <base> if that has an href, even
// in the body. Text that only looks like a tag, in a comment, a script or an attribute value,
// counts neither as head nor as base, and nor does a tag the page ends inside.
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
    // A browser drops a tag the page ends inside, and ends a doctype at its first ">".
    {"head_cut_off_by_the_end", "\n<HEAD ", kPage, std::string(kBase) + "\n<HEAD "},
    {"base_cut_off_by_the_end_is_none", "<head><base href=x", kPage, std::string("<head>") + kBase + "<base href=x"},
    {"doctype_cut_off_by_the_end", "<!DOCTYPE html", kPage, std::string(kBase) + "<!DOCTYPE html"},
    {"doctype_ends_at_its_first_bracket", "<!DOCTYPE a \"b>c\">", kPage,
     std::string("<!DOCTYPE a \"b>") + kBase + "c\">"},
    {"head_in_bogus_comment_passed_over", "<?x <head>?><head>", kPage, std::string("<?x <head>?><head>") + kBase},
    {"attribute_names_its_value_may_hold", "<p title=\"<head>\"><head>", kPage,
     std::string("<p title=\"<head>\"><head>") + kBase},
};

class Base : public testing::TestWithParam<BaseCase> {};

TEST_P(Base, GoesRightAfterTheHeadAndNamesThePagesFolder) {
  const BaseCase& c = GetParam();
  EXPECT_EQ(Previewed(c.page, c.path), c.previewed);
}

INSTANTIATE_TEST_SUITE_P(Pages, Base, testing::ValuesIn(kBases), CaseName());

// The base would send a link within the page ("#top", as the link dialog's
// anchors are) to the folder; with the copy's address it stays in the page.
struct LinkCase {
  const char* name;
  std::string link;
  std::string shown;  // in a named page, behind its <head> and base
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Has to stay above kLinks, whose rows are built from it: such objects in one file are initialised
// in the order they are defined.
const std::string kTop = std::string(kCopy) + "#top";
// Only <a> and <area> are changed, and of several href attributes only the first counts. Its value
// must be empty or start with "#", leading spaces aside. The address goes in front of the "#", so
// quotes, spaces and letter case stay as written. An href without a value gets "=" and a quoted
// address. Links in comments, scripts and titles are text and stay, and "</scripts>" does not end
// a script.
const LinkCase kLinks[] = {
    {"fragment", "<a href=\"#top\">", "<a href=\"" + kTop + "\">"},
    {"single_quoted", "<a href='#top'>", "<a href='" + kTop + "'>"},
    {"unquoted_any_case", "<A class=x HREF=#top>", "<A class=x HREF=" + kTop + ">"},
    {"area", "<area shape=rect href=\"#top\">", "<area shape=rect href=\"" + kTop + "\">"},
    {"spaces_around", "<a\nhref = \" #top\" >", "<a\nhref = \" " + kTop + "\" >"},
    {"empty", "<a href=\"\">", "<a href=\"" + std::string(kCopy) + "\">"},
    {"no_value", "<a href>", "<a href=\"" + std::string(kCopy) + "\">"},
    {"after_a_quoted_bracket", "<a title='a > b' href=\"#top\">", "<a title='a > b' href=\"" + kTop + "\">"},
    {"several", "<a href=#a><a href=#b>", "<a href=" + std::string(kCopy) + "#a><a href=" + kCopy + "#b>"},
    {"other_page_kept", "<a href=\"page.htm#top\">", "<a href=\"page.htm#top\">"},
    {"address_kept", "<a href=\"https://example.org/#top\">", "<a href=\"https://example.org/#top\">"},
    {"custom_element_kept", "<a-b href=#top>", "<a-b href=#top>"},
    {"other_tag_kept", "<link href=\"#top\"><abbr href=#top>", "<link href=\"#top\"><abbr href=#top>"},
    {"other_attribute_kept", "<a data-href=\"#top\" title=\"href=#top\">",
     "<a data-href=\"#top\" title=\"href=#top\">"},
    {"second_href_kept", "<a href=\"x.htm\" href=\"#top\">", "<a href=\"x.htm\" href=\"#top\">"},
    {"comment_kept", "<!-- <a href=\"#top\"> -->", "<!-- <a href=\"#top\"> -->"},
    {"script_kept", "<script>s = '<a href=\"#top\">';</script >", "<script>s = '<a href=\"#top\">';</script >"},
    {"title_kept", "<title><a href=#top></title>", "<title><a href=#top></title>"},
    {"script_end_needs_its_name_to_end", "<script>'</scripts><a href=#x>'</script><a href=#y>",
     "<script>'</scripts><a href=#x>'</script><a href=" + std::string(kCopy) + "#y>"},
};

class Link : public testing::TestWithParam<LinkCase> {};

TEST_P(Link, WithinThePageNamesTheCopy) {
  const LinkCase& c = GetParam();
  // The row's link stands behind a <head>, so the base comes between the two and the row itself
  // holds only the link.
  EXPECT_EQ(Previewed("<head>" + c.link, kPage), std::string("<head>") + kBase + c.shown);
}

INSTANTIATE_TEST_SUITE_P(Links, Link, testing::ValuesIn(kLinks), CaseName());

TEST(PreviewInserts, LinksStayAsTheyAreWhenThePageGetsNoBase) {
  // In the second page the base follows the link, so whether a link may change is known only once
  // the whole page has been looked through.
  for (const std::string& page : {std::string("<head><base href=\"http://example.org/\"><a href=\"#top\">"),
                                  std::string("<a href=#top><base href=x>")})
    EXPECT_EQ(Previewed(page, kPage), page);
  EXPECT_EQ(Previewed("<a href=#top>", ""), "<a href=#top>");
}

TEST(PreviewInserts, ALinkBeforeTheHeadComesAfterTheBaseAtTheTop) {
  // With no head the base goes in at position 0 and the address at 8, in front of the "#".
  EXPECT_EQ(Previewed("<a href=#top>", kPage), std::string(kBase) + "<a href=" + kTop + ">");
}

TEST(PreviewInserts, ARelativePathCountsFromTheCurrentFolder) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The expected address goes through FileUrl too, so the test holds when the current folder's
  // name has characters that need encoding.
  EXPECT_EQ(Previewed("", "site/page.htm"), "<base href=\"" + preview::FileUrl(std::string(cwd) + "/site/") + "\">");
}

// The pane's copy: each start tag names the line it begins on.
struct MarkCase {
  const char* name;
  std::string page;
  std::string shown;  // of an unnamed page, which gets no base
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

const MarkCase kMarks[] = {
    {"each_start_tag", "<p>a</p>\n<h1 class=x>b</h1>",
     "<S><p data-zelto-line=\"1\">a</p>\n<h1 data-zelto-line=\"2\" class=x>b</h1>"},
    {"line_of_the_tags_start", "\n\n<img\nsrc=a.png>\n<br/>",
     "<S>\n\n<img data-zelto-line=\"3\"\nsrc=a.png>\n<br data-zelto-line=\"5\"/>"},
    {"crlf_lines", "<p>\r\n<p>", "<S><p data-zelto-line=\"1\">\r\n<p data-zelto-line=\"2\">"},
    {"comment_passed_over", "<!--\n<p>\n-->\n<p>", "<S><!--\n<p>\n-->\n<p data-zelto-line=\"4\">"},
    {"script_inside_passed_over", "<script>\n'<p>'\n</script><b>",
     "<S><script data-zelto-line=\"1\">\n'<p>'\n</script><b data-zelto-line=\"3\">"},
    {"doctype_and_text_passed_over", "<!DOCTYPE html>\na < b\n<p>",
     "<!DOCTYPE html><S>\na < b\n<p data-zelto-line=\"3\">"},
    {"cyrillic_text", "<p>Привет</p>\n<p>мир", "<S><p data-zelto-line=\"1\">Привет</p>\n<p data-zelto-line=\"2\">мир"},
};

// The pane's copy, with its script where the base goes shown as "<S>".
std::string InPane(const std::string& page, const std::string& path, const std::string& charset) {
  std::string shown = preview::WithInserts(page, preview::PaneInserts(page, path, kCopy, charset));
  // The script is cut down to "<S>" to keep the expected texts short. If it is missing, no "<S>"
  // appears and the comparison fails.
  const std::size_t script = shown.find(preview::kLineScript);
  if (script != std::string::npos) shown.replace(script, preview::kLineScript.size(), "<S>");
  return shown;
}

class Mark : public testing::TestWithParam<MarkCase> {};

TEST_P(Mark, NamesTheLineOfEachStartTag) {
  const MarkCase& c = GetParam();
  // With no path and no charset, only the line marks and the script are added.
  EXPECT_EQ(InPane(c.page, "", ""), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Pages, Mark, testing::ValuesIn(kMarks), CaseName());

TEST(PaneInserts, TheBaseAndTheLinksAsInTheBrowsersCopy) {
  // Marks go inside the tags, while the base and then the script follow <head>. Only the link to
  // "#top" gets the copy's address as well.
  const std::string page = "<html><head>\n<title>t</title></head><a href=#top>";
  EXPECT_EQ(InPane(page, kPage, ""),
            std::string("<html data-zelto-line=\"1\"><head data-zelto-line=\"1\">") + kBase +
                "<S>\n<title data-zelto-line=\"2\">t</title></head><a data-zelto-line=\"2\" href=" + kTop + ">");
  // Ties WithInserts to the helper above: both must build the same page from the same inserts.
  EXPECT_EQ(preview::WithInserts(page, preview::PreviewInserts(page, kPage, kCopy)), Previewed(page, kPage));
}

TEST(PaneInserts, ACharsetBehindTheBaseWhereThePageNamesNone) {
  const auto shown = [](const std::string& page, const std::string& path) {
    return InPane(page, path, "windows-1251");
  };
  // Expected ahead of the base and the script, at the place where the base would go. An unnamed
  // page gets it too, though it has no base, and a page that names its own charset does not.
  const std::string meta = "<meta charset=\"windows-1251\">";
  EXPECT_EQ(shown("<head>", kPage), "<head data-zelto-line=\"1\">" + meta + kBase + "<S>");
  EXPECT_EQ(shown("<p>", ""), meta + "<S><p data-zelto-line=\"1\">");
  EXPECT_EQ(shown("<!DOCTYPE html><p>", ""), "<!DOCTYPE html>" + meta + "<S><p data-zelto-line=\"1\">");
  EXPECT_EQ(shown("<meta charset=koi8-r>", ""), "<S><meta data-zelto-line=\"1\" charset=koi8-r>");
}

TEST(FileUrl, EncodesEveryByteButTheUnreservedAndSlashes) {
  EXPECT_EQ(preview::FileUrl("/run/user/1000/zelto/preview-7.html"), "file:///run/user/1000/zelto/preview-7.html");
  // Encoding works on bytes, not characters: the Cyrillic letter is two bytes in UTF-8 and gives
  // %D0%AF.
  EXPECT_EQ(preview::PercentEncodePath("/a b/Я~_.-"), "/a%20b/%D0%AF~_.-");
  // A byte that is not valid UTF-8 is encoded like the rest, and so are ":", "@" and "+", which a
  // path could hold unencoded.
  EXPECT_EQ(preview::PercentEncodePath(std::string("\x01\xff:@+", 5)), "%01%FF%3A%40%2B");
}

}  // namespace
