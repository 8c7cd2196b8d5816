// Where a position lies and which elements are open there.
#include "tags/scan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tags/caret_text.h"

namespace {

using tags::Place;

// Checks tags::Scan, which reads up to a position and tells what kind of place it is, the tag
// there and the elements still open. A table of short texts covers the places and the rules for
// opening and closing; separate tests cover offsets, tag spans and the limited window used on big
// pages. The last test covers tags::Walk, which hands tags to a callback until that returns false.
struct PlaceCase {
  const char* text;   // "|" marks the position
  Place place;
  // Given in small letters whatever the text has, so "<DIV" is div. In raw text it is the element
  // holding it, such as script.
  const char* tag;    // the tag's name there ("" for none)
  const char* open;   // the open elements, outermost first, separated by spaces
};

// An element counts as open only once its tag's '>' is passed: at "<di|" nothing is open. Void and
// self-closed tags do not open anything, a closing tag without a partner is ignored, and a second
// li or td ends the one before it, so "<ul><li>a<li>b" leaves "ul li" and not "ul li li".
const PlaceCase kPlaces[] = {
    {"|", Place::kText, "", ""},
    {"<p>text|", Place::kText, "", "p"},
    {"<p>a</p>|", Place::kText, "", ""},
    {"<|", Place::kTagName, "", ""},
    {"<di|", Place::kTagName, "di", ""},
    {"<DIV|", Place::kTagName, "div", ""},
    {"</|", Place::kEndTagName, "", ""},
    {"<p></d|", Place::kEndTagName, "d", "p"},
    {"<div |", Place::kInTag, "div", ""},
    {"<div cl|", Place::kAttrName, "div", ""},
    {"<div class=|", Place::kAttrValue, "div", ""},
    {"<div class=\"a b|", Place::kAttrValue, "div", ""},
    {"<div class='a|", Place::kAttrValue, "div", ""},
    {"<div class=a|", Place::kAttrValue, "div", ""},
    {"<div class=\"a\" |", Place::kInTag, "div", ""},
    {"<div title=\"a>b\" |", Place::kInTag, "div", ""},
    {"<div title=\"a>b\">|", Place::kText, "", "div"},
    {"<!-- <div> |", Place::kComment, "", ""},
    {"<!-- <div> -->|", Place::kText, "", ""},
    {"<!---->|<p>", Place::kText, "", ""},
    {"<!-->|", Place::kText, "", ""},
    {"<script>if (a<b) x = '<div>'; |", Place::kRawText, "script", "script"},
    {"<script>x</script>|", Place::kText, "", ""},
    {"<SCRIPT>x</Script >|", Place::kText, "", ""},
    {"<style>p > a {}|", Place::kRawText, "style", "style"},
    {"<textarea><b>|", Place::kRawText, "textarea", "textarea"},
    {"<![CDATA[ <a> |", Place::kCdata, "", ""},
    {"<!DOCTYPE html|", Place::kOther, "", ""},
    {"<!DOCTYPE html><html>|", Place::kText, "", "html"},
    {"a < b|", Place::kText, "", ""},
    {"<ul><li>a<li>b|", Place::kText, "", "ul li"},
    {"<ul><li>a</ul>|", Place::kText, "", ""},
    {"<div><br><img src=x><hr/>|", Place::kText, "", "div"},
    {"<div><span/>|", Place::kText, "", "div"},
    {"<div></span>|", Place::kText, "", "div"},
    {"<table><tr><td>a<td>b|", Place::kText, "", "table tr td"},
    {"<p>Привет, <b>мир|", Place::kText, "", "p b"},
    {"<p>\r\n<b>\r\n|", Place::kText, "", "p b"},
    {"<div\r\nclass=\"a\"\r\n|", Place::kInTag, "div", ""},
};

std::string Names(const std::vector<tags::OpenElement>& open) {
  std::string names;
  for (const tags::OpenElement& e : open) names += (names.empty() ? "" : " ") + e.name;
  return names;
}

TEST(Scan, TellsThePlaceAndTheOpenElements) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.text);
    const CaretText t = WithCaret(c.text);
    const tags::Where w = tags::Scan(t.text, t.caret);
    // Cast to int, a mismatch is reported as two plain numbers.
    EXPECT_EQ(static_cast<int>(w.place), static_cast<int>(c.place));
    EXPECT_EQ(w.tag_name, c.tag);
    EXPECT_EQ(Names(w.open), c.open);
    // These texts are short enough to be read from their very start.
    EXPECT_EQ(w.from, 0u);
  }
}

TEST(Scan, TellsWhereANameOrValueStarts) {
  const CaretText a = WithCaret("<p><div class=\"x\" tit|");
  EXPECT_EQ(tags::Scan(a.text, a.caret).word_start, a.text.find("tit"));
  // The div starts behind the three bytes of "<p>"; the tag start is that of the '<', not of the
  // name.
  EXPECT_EQ(tags::Scan(a.text, a.caret).tag_start, 3u);
  const CaretText v = WithCaret("<a href=\"pa|");
  // The value starts behind its opening quote: the quote is at 8 and "pa" at 9.
  EXPECT_EQ(tags::Scan(v.text, v.caret).word_start, v.text.find("pa"));
  EXPECT_EQ(tags::Scan(v.text, v.caret).quote, '"');
  const CaretText e = WithCaret("<b></b|");
  EXPECT_TRUE(tags::Scan(e.text, e.caret).closing);
  // The name starts behind the "</" at 3 and 4.
  EXPECT_EQ(tags::Scan(e.text, e.caret).word_start, 5u);
}

TEST(Scan, OpenElementsKnowTheirTags) {
  const CaretText t = WithCaret("<ul class=\"a\">\n<li>|");
  const tags::Where w = tags::Scan(t.text, t.caret);
  // Stops the test here if the count is wrong, since the lines below index both entries.
  ASSERT_EQ(w.open.size(), 2u);
  // A span's end is one past the '>': the ul tag takes bytes 0 to 13, the line break is byte 14,
  // and the li tag runs from 15 to 18.
  EXPECT_EQ(w.open[0].tag, (tags::TagSpan{0, 14}));
  EXPECT_EQ(w.open[1].tag, (tags::TagSpan{15, 19}));
}

// A 50 MB page: only the window before the position is read, from a line start.
TEST(Scan, ReadsOnlyAWindowOfABigPage) {
  std::string page = "<html><body>\n";
  // Each line closes what it opens, and its <b> is inside a comment, so a scan starting at any of
  // these lines gathers no open elements on the way.
  const std::string line = "<div class=\"row\"><p>Строка <!-- <b> --> текста</p></div>\n";
  while (page.size() < 50u * 1024 * 1024) page += line;
  page += "<ul><li>пункт";
  const tags::Where w = tags::Scan(page, page.size());
  EXPECT_GT(w.from, 0u);
  EXPECT_LE(page.size() - w.from, tags::kWindow);
  EXPECT_EQ(page[w.from - 1], '\n');
  // html and body are still open at the end of the page, but their tags lie before the window, so
  // they are not reported.
  EXPECT_EQ(Names(w.open), "ul li");
  EXPECT_EQ(w.place, Place::kText);
  // A window that starts inside a line without breaks starts where it starts.
  const std::string flat(3 * tags::kWindow, 'x');
  // With no line break to start from, the window is exactly kWindow bytes long.
  EXPECT_EQ(tags::Scan(flat, flat.size()).from, flat.size() - tags::kWindow);
}

TEST(Walk, StopsWhenTold) {
  const std::string text = "<a><b><c>";
  int seen = 0;
  tags::Walk(text, 0, text.size(), [&](const tags::Tag& tag) {
    ++seen;
    return tag.name != "b";
  });
  // The tag for which the callback returns false is itself counted: a and b are seen, c is not.
  EXPECT_EQ(seen, 2);
}

}  // namespace
