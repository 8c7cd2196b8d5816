/*
 * Finds where a byte offset lies in HTML by reading forward to it from an earlier point. Scan
 * chooses that point, no more than a window back, and Walk runs a Walker over the text cut off at
 * the position. The construct the cut leaves unfinished is the answer; with none unfinished, the
 * position lies in text. Whole tags go to a callback on the way, which in Scan passes them to
 * UpdateOpen to keep the list of open elements.
 */
#include "tags/scan.h"

#include <algorithm>
#include <cstring>

#include "tags/html_tables.h"

namespace tags {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads the text up to `to` as the tokenizer of a browser would, as far as
// places and tags go.
class Walker {
 public:
  Walker(std::string_view text, std::size_t to, const std::function<bool(const Tag&)>& on_tag)
      : s_(text.substr(0, to)), on_tag_(on_tag) {}

  // Each turn handles one "<" and goes on from the offset Markup returns; npos means that where_
  // already holds the answer or the callback stopped the walk.
  Where Run(std::size_t from) {
    std::size_t i = from;
    while (!stopped_) {
      const std::size_t lt = s_.find('<', i);
      if (lt == std::string_view::npos) return Text();
      i = Markup(lt);
      if (i == std::string_view::npos) return where_;
    }
    return Text();
  }

 private:
  // Starts from a fresh Where, since TagAt leaves the name of the last tag in where_ and text must
  // not carry it.
  Where Text() {
    where_ = Where();
    return where_;
  }

  // Ends the walk at `to` in `place`; npos tells Run that the walk is over.
  std::size_t End(Place place, std::size_t tag_start = 0, std::size_t word_start = 0) {
    where_.place = place;
    where_.tag_start = tag_start;
    where_.word_start = word_start;
    return std::string_view::npos;
  }

  // Near the end compare takes only the bytes left, so a prefix cut short is unequal rather than
  // read past the end.
  bool At(std::size_t i, std::string_view what) const { return s_.compare(i, what.size(), what) == 0; }

  // The construct starting with the "<" at `lt`; returns where the text goes on.
  std::size_t Markup(std::size_t lt) {
    const std::size_t n = s_.size();
    if (lt + 1 == n) return End(Place::kTagName, lt, n);
    const char c = s_[lt + 1];
    if (c == '!') {
      // The search starts at the dashes of the opening itself, so "<!-->" is already a whole
      // comment.
      if (At(lt, "<!--")) return Past(lt, lt + 2, "-->", Place::kComment);
      if (At(lt, "<![CDATA[")) return Past(lt, lt + 9, "]]>", Place::kCdata);
      return Past(lt, lt + 2, ">", Place::kOther);
    }
    if (c == '?') return Past(lt, lt + 2, ">", Place::kOther);
    if (c == '/') {
      if (lt + 2 == n) return End(Place::kEndTagName, lt, n);
      if (!IsLetter(s_[lt + 2])) return Past(lt, lt + 2, ">", Place::kOther);
      return TagAt(lt, true);
    }
    if (IsLetter(c)) return TagAt(lt, false);
    // Only this one byte is passed over: in "<<b>" the second "<" still starts a tag.
    return lt + 1;  // a "<" of the text
  }

  // Passes over a construct that ends with `close`, looked for from `from`.
  std::size_t Past(std::size_t lt, std::size_t from, std::string_view close, Place place) {
    const std::size_t end = s_.find(close, from);
    if (end == std::string_view::npos) return End(place, lt);
    return end + close.size();
  }

  std::size_t SkipSpaces(std::size_t i) const {
    while (i < s_.size() && IsSpace(s_[i])) ++i;
    return i;
  }

  std::size_t TagAt(std::size_t lt, bool closing) {
    const std::size_t n = s_.size();
    const std::size_t name_start = lt + (closing ? 2 : 1);
    std::size_t i = name_start;
    while (i < n && !IsSpace(s_[i]) && s_[i] != '/' && s_[i] != '>') ++i;
    Tag tag;
    tag.closing = closing;
    tag.name = s_.substr(name_start, i - name_start);
    where_.tag_name.assign(tag.name);  // in place: this runs for every tag
    for (char& ch : where_.tag_name) ch = LowerChar(ch);
    where_.closing = closing;
    if (i == n) return End(closing ? Place::kEndTagName : Place::kTagName, lt, name_start);
    // Attributes, up to the ">".
    for (;;) {
      i = SkipSpaces(i);
      if (i == n) return End(Place::kInTag, lt, n);
      if (s_[i] == '>') break;
      // A "/" counts as self-closing only right before the ">"; elsewhere it merely separates
      // attributes. For "/>" i moves onto the ">", as the span below expects.
      if (s_[i] == '/') {
        if (i + 1 < n && s_[i + 1] == '>') {
          tag.self_closing = true;
          ++i;
          break;
        }
        ++i;
        continue;
      }
      const std::size_t attr = i;
      ++i;  // a first "=" belongs to the name
      while (i < n && !IsSpace(s_[i]) && s_[i] != '/' && s_[i] != '>' && s_[i] != '=') ++i;
      if (i == n) return End(Place::kAttrName, lt, attr);
      const std::size_t after = SkipSpaces(i);
      if (after == n) return End(Place::kInTag, lt, n);
      // An attribute without a value: i still stands right after its name, and the loop goes on
      // from there.
      if (s_[after] != '=') continue;
      i = SkipSpaces(after + 1);
      if (i == n) return ValueEnd(lt, 0, n);
      const char q = s_[i];
      if (q == '"' || q == '\'') {
        // Only the same quote ends the value, so a ">" inside it does not end the tag.
        const std::size_t close = s_.find(q, i + 1);
        if (close == std::string_view::npos) return ValueEnd(lt, q, i + 1);
        i = close + 1;
      } else {
        // A "/" belongs to an unquoted value: <a href=x/> has the value "x/" and is not
        // self-closing.
        const std::size_t value = i;
        while (i < n && !IsSpace(s_[i]) && s_[i] != '>') ++i;
        if (i == n) return ValueEnd(lt, 0, value);
      }
    }
    // The end is exclusive: for "<br>" at 10, i is 13 and the span is 10 to 14.
    tag.span = {lt, i + 1};
    if (!on_tag_(tag)) {
      stopped_ = true;
      return std::string_view::npos;
    }
    if (!closing && !tag.self_closing && IsRawText(where_.tag_name)) return RawTextEnd(lt, i + 1);
    return i + 1;
  }

  std::size_t ValueEnd(std::size_t lt, char quote, std::size_t value_start) {
    where_.quote = quote;
    return End(Place::kAttrValue, lt, value_start);
  }

  // The content of a script or the like runs to its own closing tag.
  std::size_t RawTextEnd(std::size_t lt, std::size_t from) {
    const std::string name = where_.tag_name;
    for (std::size_t i = s_.find("</", from); i != std::string_view::npos; i = s_.find("</", i + 2)) {
      const std::size_t after = i + 2 + name.size();
      // A byte must follow the name: "</scripty>" does not end a script, nor does "</script" cut
      // off by the end. Returning i leaves the closing tag to Markup, which reports it like other
      // tags.
      if (after < s_.size() && SameName(s_.substr(i + 2, name.size()), name) &&
          (IsSpace(s_[after]) || s_[after] == '>' || s_[after] == '/'))
        return i;
    }
    where_.tag_name = name;
    return End(Place::kRawText, lt);
  }

  // Cut only at its end, so offsets in it are offsets in the whole text.
  std::string_view s_;
  const std::function<bool(const Tag&)>& on_tag_;
  Where where_;
  bool stopped_ = false;
};

}  // namespace

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerChar(c);
  return lower;
}

// Only `a` is lowered here; `lower_b` must be in lower case already, or equal names compare as
// different.
bool SameName(std::string_view a, std::string_view lower_b) {
  if (a.size() != lower_b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != lower_b[i]) return false;
  return true;
}

Where Walk(std::string_view text, std::size_t from, std::size_t to, const std::function<bool(const Tag&)>& on_tag) {
  to = std::min(to, text.size());
  Where where = Walker(text, to, on_tag).Run(std::min(from, to));
  where.from = from;
  return where;
}

void UpdateOpen(std::vector<OpenElement>& open, const Tag& tag) {
  if (tag.closing) {
    for (std::size_t i = open.size(); i-- > 0;)
      if (SameName(tag.name, open[i].name)) {
        // Elements opened inside the match go with it: with ul, li, b open, "</li>" leaves ul.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i), open.end());
        return;
      }
    return;  // a closing tag of nothing open is passed over, as browsers do
  }
  std::string name = Lower(tag.name);
  while (!open.empty() && ClosesOpen(name, open.back().name)) open.pop_back();
  if (!tag.self_closing && !IsVoid(name)) open.push_back({std::move(name), tag.span});
}

Where Scan(std::string_view text, std::size_t pos, std::size_t window) {
  pos = std::min(pos, text.size());
  std::size_t from = 0;
  if (pos > window) {
    // From a line start, the likeliest place for markup to begin.
    const std::size_t line = text.substr(0, pos).find('\n', pos - window);
    from = line == std::string_view::npos ? pos - window : line + 1;
  }
  std::vector<OpenElement> open;
  Where where = Walk(text, from, pos, [&open](const Tag& tag) {
    UpdateOpen(open, tag);
    return true;
  });
  where.open = std::move(open);
  return where;
}

}  // namespace tags
