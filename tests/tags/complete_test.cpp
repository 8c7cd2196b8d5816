// What is offered to complete at the caret, and what a chosen item puts in.
#include "tags/complete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tags/entities.h"
#include "tests/tags/caret_text.h"

namespace {

using tags::ListKind;

// Checks both halves of completion: CompletionAt, which turns a text and caret into a kind of
// list, its items and the start of the word being typed, and Accepted, which turns a chosen item
// into the text to insert and a caret within it. A table covers the contexts that get a list and
// those that get none. The last test checks the entity table by itself, for its size, order and
// well-known names.
struct ListCase {
  const char* text;   // "|" marks the caret
  ListKind kind;
  // Only a sample: the list may hold more than these without failing the row.
  const char* some;   // items the list holds, separated by spaces
  const char* none;   // items it does not hold
};

// Element names match whatever the case typed, so "<D" offers div, but entity names do not: "&Al"
// offers Alpha and not alpha. A closing tag is offered names by prefix, not just the open
// elements, hence link after "</l". A bare "<" or "&" already gets a list, while a space inside a
// tag gets none until a letter follows.
const ListCase kLists[] = {
    {"<|", ListKind::kElements, "a div ul wbr", ""},
    {"<p>Текст <d|", ListKind::kElements, "div dl dd", "a p span"},
    {"<D|", ListKind::kElements, "div", "a"},
    {"<ul><li>a</l|", ListKind::kElements, "li link", "ul"},
    {"<a hr|", ListKind::kAttributes, "href hreflang", "src"},
    {"<img class=\"x\" s|", ListKind::kAttributes, "src srcset sizes style spellcheck", "href"},
    {"<div\r\nid=\"a\"\r\nc|", ListKind::kAttributes, "class contenteditable", "cite"},
    {"&la|", ListKind::kEntities, "laquo lang larr", "raquo"},
    {"<p>Цитата &|", ListKind::kEntities, "amp lt gt", ""},
    {"<a title=\"&co|", ListKind::kEntities, "copy", ""},
    {"&Al|", ListKind::kEntities, "Alpha", "alpha"},
    {"</a h|", ListKind::kNone, "", ""},
    {"<div |", ListKind::kNone, "", ""},
    {"<div class=\"a|", ListKind::kNone, "", ""},
    {"<!-- <d|", ListKind::kNone, "", ""},
    {"<!-- &la|", ListKind::kNone, "", ""},
    {"<script>if (a <b|", ListKind::kNone, "", ""},
    {"<style>&la|", ListKind::kNone, "", ""},
    {"text|", ListKind::kNone, "", ""},
    {"a & b|", ListKind::kNone, "", ""},
};

// An empty string gives an empty set, so a row with "" for its items checks nothing in that loop.
std::set<std::string> Words(const char* spaced) {
  std::istringstream in(spaced);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

TEST(Completion, OffersWhatStartsWithWhatWasTyped) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.text);
    const CaretText t = WithCaret(c.text);
    const tags::Completion got = tags::CompletionAt(t.text, t.caret);
    EXPECT_EQ(got.kind, c.kind);
    // Without a list, neither the word start nor the items are looked at.
    if (c.kind == ListKind::kNone) continue;
    // The word starts right behind the last delimiter, which works because the caret ends the text
    // in each row that has a list. In "<a hr" the last delimiter is the space at 2, so the word
    // starts at 3.
    EXPECT_EQ(got.word_start, t.text.find_last_of("<&/ \n\"") + 1);
    // An entity's item shows what it stands for after a space: the name is enough here.
    std::set<std::string> names;
    // An item without a space is kept whole, because find then returns npos and substr takes
    // everything.
    for (const std::string& item : got.items) names.insert(item.substr(0, item.find(' ')));
    for (const std::string& w : Words(c.some)) EXPECT_TRUE(names.count(w)) << w;
    for (const std::string& w : Words(c.none)) EXPECT_FALSE(names.count(w)) << w;
    // The order is that of std::string, byte by byte, so capitals come before small letters.
    EXPECT_TRUE(std::is_sorted(got.items.begin(), got.items.end()));
  }
}

TEST(Completion, EntitiesShowWhatTheyStandFor) {
  const CaretText t = WithCaret("&laq|");
  // The whole vector is compared, so a second item would fail this too.
  EXPECT_EQ(tags::CompletionAt(t.text, t.caret).items, std::vector<std::string>{"laquo «"});
  const CaretText n = WithCaret("&nbs|");
  // A no-break space would be invisible in the list, so its code point is shown instead.
  EXPECT_EQ(tags::CompletionAt(n.text, n.caret).items, std::vector<std::string>{"nbsp U+00A0"});
}

TEST(Completion, AChosenItemPutsInItsName) {
  const tags::Insertion element = tags::Accepted(ListKind::kElements, "div");
  EXPECT_EQ(element.text, "div");
  EXPECT_EQ(element.caret, 3u);
  const tags::Insertion attribute = tags::Accepted(ListKind::kAttributes, "href");
  EXPECT_EQ(attribute.text, "href=\"\"");
  // The caret is an offset into the inserted text: 6 of the 7 bytes of href="" puts it between the
  // quotes, ready for the value.
  EXPECT_EQ(attribute.caret, 6u);
  // The item is passed as the list shows it; what follows the space must be dropped and the
  // semicolon added.
  const tags::Insertion entity = tags::Accepted(ListKind::kEntities, "laquo «");
  EXPECT_EQ(entity.text, "laquo;");
  EXPECT_EQ(entity.caret, 6u);
}

// The whole list of HTML, sorted as the control's list compares by case.
TEST(Entities, HoldTheWholeListSortedWithTheCommonOnes) {
  const std::vector<tags::Entity>& all = tags::Entities();
  // The exact count catches an entry lost or added by mistake, which the sample of names below
  // could miss.
  EXPECT_EQ(all.size(), 2125u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const tags::Entity& a, const tags::Entity& b) { return a.name < b.name; }));
  std::set<std::string_view> names;
  for (const tags::Entity& e : all) names.insert(e.name);
  // The pieces are joined into one string, so each but the last must end in a space; otherwise two
  // names would fuse, as in "sup3acute", and fail the lookup.
  const char* common =
      // Latin-1, U+00A0 to U+00FF.
      "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
      "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml "
      "Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde "
      "Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig "
      "ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide "
      "oslash ugrave uacute ucirc uuml yacute thorn yuml "
      // Greek, arrows, mathematics, quotes and dashes.
      "Alpha Beta Gamma Delta Omega alpha beta gamma delta pi sigma omega larr rarr uarr darr harr lArr rArr hArr "
      "ne le ge infin sum prod minus radic asymp equiv part nabla isin int "
      "ldquo rdquo lsquo rsquo bdquo sbquo mdash ndash hellip bull trade euro";
  for (const std::string& name : Words(common)) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
