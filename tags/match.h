#pragma once
// The tag at a position and its partner: the closing tag of an opening one
// and the other way round; and the element around a stretch of text. Comments,
// scripts, styles and attribute values are passed over, void elements have no
// partner. Reading is bounded, as the scan's (tags/scan.h): before the
// position no more than the scan's window, after it no more than `limit`
// bytes; past them nothing is told.
#include <cstddef>
#include <optional>
#include <string_view>

#include "tags/scan.h"

namespace tags {

// As far after the position as the scan reads before it: the marks look on
// every key, and a tag without a partner near, typed in the middle of a big
// page, has each of them walk the whole stretch.
inline constexpr std::size_t kSearchLimit = kWindow;
// A command asked for looks once: farther.
inline constexpr std::size_t kCommandLimit = 1024 * 1024;

struct Match {
  enum class Kind {
    kNone,      // no tag there, one that needs no partner, or nothing known within the limits
    kPaired,    // `partner` is its partner
    kUnpaired,  // it has none
  } kind = Kind::kNone;
  TagSpan tag;  // the tag `pos` lies in: after its "<", before its end
  TagSpan partner;
};

Match FindMatch(std::string_view text, std::size_t pos, std::size_t window = kWindow,
                std::size_t limit = kSearchLimit);
// The same from `where`, the scan at `pos` (Scan(text, pos, window)) made already.
Match FindMatch(std::string_view text, std::size_t pos, const Where& where, std::size_t limit = kSearchLimit);

// The innermost element, from the start of its opening tag to the end of its
// closing tag, that holds from..to and is larger; from..to being an element,
// its parent. A caret in a tag stands for the whole tag.
std::optional<TagSpan> EnclosingElement(std::string_view text, std::size_t from, std::size_t to,
                                        std::size_t window = kWindow, std::size_t limit = kSearchLimit);

}  // namespace tags
