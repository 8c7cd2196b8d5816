// A link's markup from the dialog's fields, and selections that are addresses.
#include "markup/link.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace {

using markup::LinkKind;

// The href is still plain text here, before any HTML escaping. Percent encoding depends on the
// kind: with kFile "img/a b.png" becomes "img/a%20b.png", while "example.org/a b" with kHttps
// keeps its space.
struct HrefCase {
  const char* name;
  std::string address;
  LinkKind kind;
  std::string href;
};
// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// HrefCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const HrefCase& c, std::ostream* os) { *os << c.name; }

// Every kind with an address without a scheme and with one.
const HrefCase kHrefs[] = {
    {"https_prefixed", "example.org", LinkKind::kHttps, "https://example.org"},
    {"http_prefixed", "example.org/a?b=1", LinkKind::kHttp, "http://example.org/a?b=1"},
    {"mailto_prefixed", "a@b.ru", LinkKind::kMailto, "mailto:a@b.ru"},
    {"ftp_prefixed", "ftp.example.org/pub", LinkKind::kFtp, "ftp://ftp.example.org/pub"},
    {"file_space_encoded", "img/a b.png", LinkKind::kFile, "img/a%20b.png"},
    {"file_cyrillic_kept_readable", "img/фото 1.png", LinkKind::kFile, "img/фото%201.png"},
    {"file_what_no_address_holds", "a\"<b>`{|}^\\c.png", LinkKind::kFile, "a%22%3Cb%3E%60%7B%7C%7D%5E%5Cc.png"},
    {"file_query_and_fragment_kept", "page.htm?x=1&y=(2)#part", LinkKind::kFile, "page.htm?x=1&y=(2)#part"},
    {"file_escape_written_kept", "a%20b.png", LinkKind::kFile, "a%20b.png"},
    {"file_lone_percent_encoded", "100%.png", LinkKind::kFile, "100%25.png"},
    {"file_scheme_space_encoded", "file:///tmp/a b.htm", LinkKind::kFile, "file:///tmp/a%20b.htm"},
    {"https_left_as_typed", "example.org/a b", LinkKind::kHttps, "https://example.org/a b"},
    {"anchor_prefixed", "top", LinkKind::kAnchor, "#top"},
    {"https_keeps_http", "http://example.org", LinkKind::kHttps, "http://example.org"},
    {"http_keeps_https", "HTTPS://example.org", LinkKind::kHttp, "HTTPS://example.org"},
    {"https_keeps_mailto", "mailto:a@b.ru", LinkKind::kHttps, "mailto:a@b.ru"},
    {"mailto_keeps_mailto", "mailto:a@b.ru", LinkKind::kMailto, "mailto:a@b.ru"},
    {"ftp_keeps_ftp", "ftp://host/x", LinkKind::kFtp, "ftp://host/x"},
    {"file_keeps_file_scheme", "file:///tmp/a.htm", LinkKind::kFile, "file:///tmp/a.htm"},
    {"anchor_keeps_hash", "#top", LinkKind::kAnchor, "#top"},
    {"https_keeps_hash", "#top", LinkKind::kHttps, "#top"},
    {"https_keeps_tel", "tel:+7123", LinkKind::kHttps, "tel:+7123"},
    {"port_is_no_scheme", "localhost:8080/x", LinkKind::kHttp, "http://localhost:8080/x"},
    {"scheme_relative_kept", "//cdn.example.org/a.js", LinkKind::kHttps, "//cdn.example.org/a.js"},
    {"spaces_dropped", "  example.org \t", LinkKind::kHttps, "https://example.org"},
    {"cyrillic_host", "пример.рф", LinkKind::kHttps, "https://пример.рф"},
};

class Href : public testing::TestWithParam<HrefCase> {};

TEST_P(Href, PutsTheKindsPrefixBeforeAnAddressWithoutScheme) {
  const HrefCase& c = GetParam();
  EXPECT_EQ(markup::LinkHref(c.address, c.kind), c.href);
}

// CaseName() supplies the last part of each test's name, which googletest wants unique within the
// suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, Href, testing::ValuesIn(kHrefs), CaseName());

struct MarkupCase {
  const char* name;
  // The rows below give the values in the order address, kind, target, title, text.
  markup::LinkFields fields;
  std::string markup;
};
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

const MarkupCase kMarkups[] = {
    {"all_fields",
     {"example.org", LinkKind::kHttps, "_blank", "Пример", "пример"},
     "<a href=\"https://example.org\" target=\"_blank\" title=\"Пример\">пример</a>"},
    {"no_target_no_title", {"example.org", LinkKind::kHttp, "", "", "x"}, "<a href=\"http://example.org\">x</a>"},
    {"title_only", {"top", LinkKind::kAnchor, "", "вверх", "x"}, "<a href=\"#top\" title=\"вверх\">x</a>"},
    {"target_only", {"a.htm", LinkKind::kFile, "_top", "", "x"}, "<a href=\"a.htm\" target=\"_top\">x</a>"},
    {"reserved_in_address_and_title_escaped",
     {"example.org/?a=1&b=\"<2>\"", LinkKind::kHttps, "", "a & \"b\" <c>", "t"},
     "<a href=\"https://example.org/?a=1&amp;b=&quot;&lt;2&gt;&quot;\" title=\"a &amp; &quot;b&quot; "
     "&lt;c&gt;\">t</a>"},
    {"text_is_html_as_it_stands",
     {"example.org", LinkKind::kHttps, "", "", "<b>a&amp;b</b>"},
     "<a href=\"https://example.org\"><b>a&amp;b</b></a>"},
    {"empty_text_is_the_address_escaped",
     {" a.htm?x=1&y=2 ", LinkKind::kFile, "", "", ""},
     "<a href=\"a.htm?x=1&amp;y=2\">a.htm?x=1&amp;y=2</a>"},
    {"empty_text_mailbox", {"a@b.ru", LinkKind::kMailto, "", "", ""}, "<a href=\"mailto:a@b.ru\">a@b.ru</a>"},
    {"cyrillic_text_and_title",
     {"пример.рф", LinkKind::kHttps, "", "Сайт «Пример»", "Привет, мир"},
     "<a href=\"https://пример.рф\" title=\"Сайт «Пример»\">Привет, мир</a>"},
    {"target_spaces_dropped",
     {"x.htm", LinkKind::kFile, " _blank ", "", "x"},
     "<a href=\"x.htm\" target=\"_blank\">x</a>"},
};

class Markup : public testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, LeavesOutEmptyTargetAndTitleAndEscapesTheAttributes) {
  const MarkupCase& c = GetParam();
  EXPECT_EQ(markup::LinkMarkup(c.fields), c.markup);
}

INSTANTIATE_TEST_SUITE_P(Fields, Markup, testing::ValuesIn(kMarkups), CaseName());

// The kind is compared only when an address is expected; in the rows with std::nullopt it is a
// filler that is not read.
struct SelectionCase {
  const char* name;
  std::string selection;
  std::optional<std::string> address;  // none: the selection is the link's text
  LinkKind kind;                       // the kind it calls for, with https:// chosen last
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

const SelectionCase kSelections[] = {
    {"http", "http://example.org/a", "http://example.org/a", LinkKind::kHttp},
    {"https_upper", "HTTPS://example.org", "HTTPS://example.org", LinkKind::kHttps},
    {"ftp", "ftp://host/pub", "ftp://host/pub", LinkKind::kFtp},
    {"mailto", "mailto:a@b.ru", "mailto:a@b.ru", LinkKind::kMailto},
    {"www", "www.example.org", "www.example.org", LinkKind::kHttps},
    {"mailbox", "ivan.petrov@mail.example.ru", "ivan.petrov@mail.example.ru", LinkKind::kMailto},
    {"spaces_around", "  www.example.org\n", "www.example.org", LinkKind::kHttps},
    {"plain_word", "пример", std::nullopt, LinkKind::kHttps},
    {"host_without_www", "example.org", std::nullopt, LinkKind::kHttps},
    {"words", "see http://example.org", std::nullopt, LinkKind::kHttps},
    {"tag", "<b>http://example.org</b>", std::nullopt, LinkKind::kHttps},
    {"bare_prefix", "www.", std::nullopt, LinkKind::kHttps},
    {"at_alone", "@media", std::nullopt, LinkKind::kHttps},
    {"two_ats", "a@b@c", std::nullopt, LinkKind::kHttps},
    {"host_dot_end", "a@b.", std::nullopt, LinkKind::kHttps},
    {"empty", "", std::nullopt, LinkKind::kHttps},
};

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, IsAnAddressOnlyWhenItLooksLikeOne) {
  const SelectionCase& c = GetParam();
  // The view does not own its bytes. c refers to the parameter, which googletest keeps for the
  // whole test, so the selection outlives it.
  const std::optional<std::string_view> address = markup::AddressIn(c.selection);
  // This must be an ASSERT: with an EXPECT the test would go on and could dereference an empty
  // optional below.
  ASSERT_EQ(address.has_value(), c.address.has_value());
  if (!address) return;
  EXPECT_EQ(*address, *c.address);
  EXPECT_EQ(markup::KindOfAddress(*address, LinkKind::kHttps), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Selections, Selection, testing::ValuesIn(kSelections), CaseName());

TEST(KindOfAddress, WwwKeepsTheWebKindChosenLast) {
  EXPECT_EQ(markup::KindOfAddress("www.example.org", LinkKind::kHttp), LinkKind::kHttp);
  EXPECT_EQ(markup::KindOfAddress("www.example.org", LinkKind::kHttps), LinkKind::kHttps);
  EXPECT_EQ(markup::KindOfAddress("www.example.org", LinkKind::kAnchor), LinkKind::kHttps);
  EXPECT_EQ(markup::KindOfAddress("http://example.org", LinkKind::kAnchor), LinkKind::kHttp);
}

}  // namespace
