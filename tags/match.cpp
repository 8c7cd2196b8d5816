#include "tags/match.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tags/html_tables.h"

namespace tags {

namespace {

bool InTag(Place p) {
  return p == Place::kTagName || p == Place::kEndTagName || p == Place::kInTag || p == Place::kAttrName ||
         p == Place::kAttrValue;
}

// The whole tag that starts at `start`, when it ends within the limit.
std::optional<Tag> TagAt(std::string_view text, std::size_t start, std::size_t limit) {
  std::optional<Tag> found;
  Walk(text, start, start + std::min(limit, text.size() - start), [&](const Tag& tag) {
    if (tag.span.start == start) found = tag;
    return false;
  });
  return found;
}

// Walks on from `from` with the elements open there, innermost last, and
// tells each of them that ends: by its closing tag (`closed` with that tag's
// span) or by another tag that ends it implicitly. `ended` returns true to
// stop. Returns false when the limit came first.
template <class Ended>
bool WalkToEnds(std::string_view text, std::size_t from, std::size_t limit, std::vector<OpenElement> open,
                Ended ended) {
  const std::size_t to = from + std::min(limit, text.size() - from);
  std::vector<std::string> inner;  // opened after `from`, innermost last
  bool stopped = false;
  Walk(text, from, to, [&](const Tag& tag) {
    if (!tag.closing) {
      std::string name = Lower(tag.name);
      while (!inner.empty() && ClosesOpen(name, inner.back())) inner.pop_back();
      while (inner.empty() && !open.empty() && ClosesOpen(name, open.back().name)) {
        const OpenElement e = open.back();
        open.pop_back();
        if ((stopped = ended(e, std::optional<TagSpan>()))) return false;
      }
      if (!tag.self_closing && !IsVoid(name)) inner.push_back(std::move(name));
      return true;
    }
    for (std::size_t i = inner.size(); i-- > 0;)
      if (SameName(tag.name, inner[i])) {
        inner.resize(i);
        return true;
      }
    for (std::size_t i = open.size(); i-- > 0;) {
      if (!SameName(tag.name, open[i].name)) continue;
      // The elements inside it end with it, without closing tags of their own.
      while (open.size() > i + 1) {
        const OpenElement e = open.back();
        open.pop_back();
        if ((stopped = ended(e, std::optional<TagSpan>()))) return false;
      }
      const OpenElement e = open.back();
      open.pop_back();
      return !(stopped = ended(e, std::optional<TagSpan>(tag.span)));
    }
    return true;  // a closing tag of nothing open is passed over
  });
  return stopped || to == text.size();
}

}  // namespace

Match FindMatch(std::string_view text, std::size_t pos, std::size_t window, std::size_t limit) {
  return FindMatch(text, pos, Scan(text, pos, window), limit);
}

Match FindMatch(std::string_view text, std::size_t /*pos: where.tag_start tells the tag*/, const Where& w,
                std::size_t limit) {
  if (!InTag(w.place)) return {};
  const std::optional<Tag> tag = TagAt(text, w.tag_start, limit);
  if (!tag) return {};
  Match m;
  m.tag = tag->span;
  if (tag->closing) {
    // The open element it closes: the innermost of its name.
    for (std::size_t i = w.open.size(); i-- > 0;)
      if (SameName(tag->name, w.open[i].name)) {
        m.kind = Match::Kind::kPaired;
        m.partner = w.open[i].tag;
        return m;
      }
    m.kind = w.from == 0 ? Match::Kind::kUnpaired : Match::Kind::kNone;
    return m;
  }
  const std::string name = Lower(tag->name);
  if (tag->self_closing || IsVoid(name)) return {};
  std::optional<TagSpan> closing;
  const bool known = WalkToEnds(text, tag->span.end, limit, {OpenElement{name, tag->span}},
                                [&](const OpenElement&, std::optional<TagSpan> by) {
                                  closing = by;
                                  return true;
                                });
  if (!known) return {};
  m.kind = closing ? Match::Kind::kPaired : Match::Kind::kUnpaired;
  if (closing) m.partner = *closing;
  return m;
}

std::optional<TagSpan> EnclosingElement(std::string_view text, std::size_t from, std::size_t to,
                                        std::size_t window, std::size_t limit) {
  Where w = Scan(text, from, window);
  std::size_t walk_from = from;
  if (from == to && InTag(w.place)) {
    // The caret stands for its tag.
    const std::optional<Tag> tag = TagAt(text, w.tag_start, limit);
    if (!tag) return std::nullopt;
    from = tag->span.start;
    to = tag->span.end;
    if (tag->closing) {
      walk_from = tag->span.start;
    } else {
      walk_from = tag->span.end;
      const std::string name = Lower(tag->name);
      if (!tag->self_closing && !IsVoid(name)) w.open.push_back({name, tag->span});
    }
  }
  std::optional<TagSpan> found;
  WalkToEnds(text, walk_from, limit, std::move(w.open), [&](const OpenElement& e, std::optional<TagSpan> by) {
    if (!by) return false;  // no closing tag: not an element to select
    const TagSpan element{e.tag.start, by->end};
    if (element.start <= from && element.end >= to && !(element == TagSpan{from, to})) found = element;
    return found.has_value();
  });
  return found;
}

}  // namespace tags
