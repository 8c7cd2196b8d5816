#pragma once
// Where a position of a page lies: in text, in a tag (its name, an attribute's
// name or value), in a comment, in the content of a script or a style; and
// which elements are open there. Positions are byte offsets from 0 in the
// page, a position standing before the byte of that offset.
//
// A page may hold 50 MB: the scan never reads more than a window before the
// position (kWindow). It starts at the first line after the window's start,
// taking that for text; Where::from tells where it began, and only a scan
// from 0 knows every open element.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tags {

inline constexpr std::size_t kWindow = 256 * 1024;

enum class Place {
  kText,
  kTagName,     // in the name of an opening tag, or right after its "<"
  kEndTagName,  // the same in a closing tag, right after "</" too
  kInTag,       // in a tag, between its name and attributes
  kAttrName,
  kAttrValue,
  kComment,
  kRawText,  // the content of a script, style, textarea or title
  kCdata,
  kOther,  // <!DOCTYPE ...>, <?...>
};

// A whole tag, from its "<" to after its ">".
struct TagSpan {
  std::size_t start = 0, end = 0;
  bool operator==(const TagSpan& o) const { return start == o.start && end == o.end; }
};

// An element whose opening tag has come, its closing tag not yet.
struct OpenElement {
  std::string name;  // lower case
  TagSpan tag;       // its opening tag
};

struct Where {
  Place place = Place::kText;
  // In a tag: where its "<" is and its name in lower case (so far); in raw
  // text, the element's.
  std::size_t tag_start = 0;
  std::string tag_name;
  bool closing = false;  // the tag is a closing one
  // In a name (tag, attribute) or an unquoted value: where it starts.
  std::size_t word_start = 0;
  char quote = 0;  // in an attribute value: its quote, 0 when unquoted
  std::vector<OpenElement> open;  // outermost first
  std::size_t from = 0;           // where the scan began
};

Where Scan(std::string_view text, std::size_t pos, std::size_t window = kWindow);

// A tag as the walk meets it.
struct Tag {
  bool closing = false;
  bool self_closing = false;  // written <br/>
  std::string_view name;      // as written
  TagSpan span;
};

// Goes over the tags of text[from, to) from `from`, taken for text, calling
// `on_tag` for each whole tag; comments, the content of scripts and styles
// and attribute values are passed over. Stops when `on_tag` returns false.
// Returns where `to` lies, as far as what was read before it tells (the
// open elements are not kept: `open` stays empty).
Where Walk(std::string_view text, std::size_t from, std::size_t to, const std::function<bool(const Tag&)>& on_tag);

// ASCII lower case, as HTML compares names.
std::string Lower(std::string_view name);
bool SameName(std::string_view a, std::string_view lower_b);

// Keeps a list of open elements up to date with the tags that come.
void UpdateOpen(std::vector<OpenElement>& open, const Tag& tag);

}  // namespace tags
