/*
 * Holds what is known of HTML's elements as constant tables and answers questions about them:
 * which names exist, which elements are void or raw text, which attributes one takes and which
 * open element a new tag ends. Names are compared byte by byte, so callers pass them in lower
 * case. The yes-or-no questions search their short tables from the front, while AttributeNames
 * finds an element's own attributes by binary search and merges them with the global ones.
 */
#include "tags/html_tables.h"

#include <algorithm>
#include <array>

namespace tags {

namespace {

// Kept sorted by bytes: ElementNames hands the names out in this order, and the completion list
// takes it over without sorting.
constexpr std::string_view kElements[] = {
    "a",        "abbr",     "address",  "area",     "article",  "aside",    "audio",    "b",        "base",
    "bdi",      "bdo",      "blockquote", "body",   "br",       "button",   "canvas",   "caption",  "center",
    "cite",     "code",     "col",      "colgroup", "data",     "datalist", "dd",       "del",      "details",
    "dfn",      "dialog",   "div",      "dl",       "dt",       "em",       "embed",    "fieldset", "figcaption",
    "figure",   "font",     "footer",   "form",     "h1",       "h2",       "h3",       "h4",       "h5",
    "h6",       "head",     "header",   "hgroup",   "hr",       "html",     "i",        "iframe",   "img",
    "input",    "ins",      "kbd",      "label",    "legend",   "li",       "link",     "main",     "map",
    "mark",     "menu",     "meta",     "meter",    "nav",      "noscript", "object",   "ol",       "optgroup",
    "option",   "output",   "p",        "param",    "picture",  "pre",      "progress", "q",        "rp",
    "rt",       "ruby",     "s",        "samp",     "script",   "search",   "section",  "select",   "slot",
    "small",    "source",   "span",     "strong",   "style",    "sub",      "summary",  "sup",      "table",
    "tbody",    "td",       "template", "textarea", "tfoot",    "th",       "thead",    "time",     "title",
    "tr",       "track",    "u",        "ul",       "var",      "video",    "wbr",
};

// Elements that have no content and no closing tag. The order does not matter here, as In looks at
// one name after another.
constexpr std::string_view kVoid[] = {"area", "base",  "br",    "col",   "embed", "hr",  "img",
                                      "input", "link", "meta", "param", "source", "track", "wbr"};

// Elements whose content is text and not markup: a "<b>" inside a title opens no element.
constexpr std::string_view kRawText[] = {"script", "style", "textarea", "title"};

// Names are parted by exactly one space; a second one would add an empty name. Each piece of the
// literal but the last ends in a space, or its last name would run into the first of the next. The
// order is free, since AttributeNames sorts.
constexpr std::string_view kGlobalAttributes =
    "accesskey autocapitalize autofocus class contenteditable dir draggable enterkeyhint hidden id inert "
    "inputmode itemid itemprop itemref itemscope itemtype lang nonce onblur onchange onclick ondblclick "
    "onfocus oninput onkeydown onkeyup onload onmousedown onmousemove onmouseout onmouseover onmouseup "
    "onsubmit popover role spellcheck style tabindex title translate";

// One element's attributes beyond the global ones, as a word list for AddWords.
struct ElementAttributes {
  std::string_view element;
  std::string_view attributes;  // separated by spaces
};

// Must stay sorted by element, because AttributeNames searches it with lower_bound and an entry
// out of place could be missed. An element without attributes of its own needs no entry. The
// attributes inside an entry may stand in any order.
constexpr ElementAttributes kOwnAttributes[] = {
    {"a", "download href hreflang ping referrerpolicy rel target type"},
    {"area", "alt coords download href ping referrerpolicy rel shape target"},
    {"audio", "autoplay controls crossorigin loop muted preload src"},
    {"base", "href target"},
    {"blockquote", "cite"},
    {"button", "disabled form formaction formenctype formmethod formnovalidate formtarget name "
               "popovertarget popovertargetaction type value"},
    {"canvas", "height width"},
    {"col", "span"},
    {"colgroup", "span"},
    {"data", "value"},
    {"del", "cite datetime"},
    {"details", "name open"},
    {"dialog", "open"},
    {"embed", "height src type width"},
    {"fieldset", "disabled form name"},
    {"font", "color face size"},
    {"form", "accept-charset action autocomplete enctype method name novalidate rel target"},
    {"html", "xmlns"},
    {"iframe", "allow allowfullscreen height loading name referrerpolicy sandbox src srcdoc width"},
    {"img", "alt crossorigin decoding fetchpriority height ismap loading referrerpolicy sizes src srcset "
            "usemap width"},
    {"input", "accept alt autocomplete checked dirname disabled form formaction formenctype formmethod "
              "formnovalidate formtarget height list max maxlength min minlength multiple name pattern "
              "placeholder readonly required size src step type value width"},
    {"ins", "cite datetime"},
    {"label", "for"},
    {"li", "value"},
    {"link", "as blocking crossorigin disabled fetchpriority href hreflang imagesizes imagesrcset integrity "
             "media referrerpolicy rel sizes type"},
    {"map", "name"},
    {"meta", "charset content http-equiv media name"},
    {"meter", "high low max min optimum value"},
    {"object", "data form height name type width"},
    {"ol", "reversed start type"},
    {"optgroup", "disabled label"},
    {"option", "disabled label selected value"},
    {"output", "for form name"},
    {"param", "name value"},
    {"progress", "max value"},
    {"q", "cite"},
    {"script", "async blocking crossorigin defer fetchpriority integrity nomodule referrerpolicy src type"},
    {"select", "autocomplete disabled form multiple name required size"},
    {"slot", "name"},
    {"source", "height media sizes src srcset type width"},
    {"style", "blocking media"},
    {"td", "colspan headers rowspan"},
    {"template", "shadowrootmode"},
    {"textarea", "autocomplete cols dirname disabled form maxlength minlength name placeholder readonly "
                 "required rows wrap"},
    {"th", "abbr colspan headers rowspan scope"},
    {"time", "datetime"},
    {"track", "default kind label src srclang"},
    {"video", "autoplay controls crossorigin height loop muted playsinline poster preload src width"},
};

// A new element of the first kind ends an open one of the second.
struct Closer {
  std::string_view opened, open;
};

// The direction counts: a new optgroup ends an open option, but a new option leaves an open
// optgroup alone, so options can stand inside it. Where two kinds end each other, as dd and dt do,
// both pairs are listed.
constexpr Closer kClosers[] = {
    {"dd", "dd"}, {"dd", "dt"},         {"dt", "dd"}, {"dt", "dt"}, {"li", "li"}, {"option", "option"},
    {"p", "p"},   {"td", "td"},         {"td", "th"}, {"th", "td"}, {"th", "th"}, {"tr", "tr"},
    {"optgroup", "option"},
};

// These run for every tag a walk meets, 20,000 in a megabyte of a page: the
// length and the first letter tell most names apart before the bytes are compared.
bool Same(std::string_view a, std::string_view b) {
  // The test for empty guards a[0] and also makes an empty name equal to nothing, not even to
  // another empty one. So IsVoid, IsRawText and ClosesOpen say no when there is no name.
  return a.size() == b.size() && !a.empty() && a[0] == b[0] && a == b;
}

template <std::size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
  return std::any_of(std::begin(names), std::end(names), [&](std::string_view n) { return Same(n, name); });
}

// Appends views into `words` without copying, so the text behind it has to outlive `out`; here it
// is always a string literal.
void AddWords(std::string_view words, std::vector<std::string_view>& out) {
  while (!words.empty()) {
    const std::size_t space = words.find(' ');
    // For the last word `space` is npos, and substr then takes all that is left.
    out.push_back(words.substr(0, space));
    if (space == std::string_view::npos) break;
    words.remove_prefix(space + 1);
  }
}

}  // namespace

// The vector is made on the first call and kept, so the reference stays good for the rest of the
// run.
const std::vector<std::string_view>& ElementNames() {
  static const std::vector<std::string_view> kNames(std::begin(kElements), std::end(kElements));
  return kNames;
}

bool IsVoid(std::string_view lower_name) { return In(kVoid, lower_name); }

bool IsRawText(std::string_view lower_name) { return In(kRawText, lower_name); }

// The global attributes together with the element's own, sorted and each once. An unknown or empty
// name gets just the global ones. The vector is new on each call, but its views point into the
// constant tables and stay valid.
std::vector<std::string_view> AttributeNames(std::string_view lower_name) {
  std::vector<std::string_view> names;
  AddWords(kGlobalAttributes, names);
  const auto own = std::lower_bound(std::begin(kOwnAttributes), std::end(kOwnAttributes), lower_name,
                                    [](const ElementAttributes& e, std::string_view n) { return e.element < n; });
  // lower_bound gives the first entry not below the name, which need not be the name itself: for
  // "div" it stops at "embed". Without the comparison a div would be offered the attributes of
  // embed.
  if (own != std::end(kOwnAttributes) && own->element == lower_name) AddWords(own->attributes, names);
  // Mixes the two lists, so that for td colspan comes between class and contenteditable. It also
  // has to run before unique, which drops only neighbouring duplicates, such as a name entered in
  // both lists.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Judges a single pair: whether a new `opened` tag ends the element `open`. Elements further out
// are for the caller to ask about one by one.
bool ClosesOpen(std::string_view opened, std::string_view open) {
  return std::any_of(std::begin(kClosers), std::end(kClosers),
                     [&](const Closer& c) { return Same(c.opened, opened) && Same(c.open, open); });
}

}  // namespace tags
