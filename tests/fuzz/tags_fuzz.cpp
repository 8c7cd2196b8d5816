// libFuzzer: where a position lies, the closing tag, the partner, the element
// around and the completion on any page and any position. The first two bytes
// pick the position; small windows and limits make their edges come often.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/close_tag.h"
#include "tags/complete.h"
#include "tags/match.h"
#include "tags/scan.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckSpan(std::string_view text, tags::TagSpan s) {
  Check(s.start < s.end && s.end <= text.size() && text[s.start] == '<' && text[s.end - 1] == '>');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t pos = text.empty() ? 0 : (data[0] | (data[1] << 8)) % (text.size() + 1);
  for (std::size_t window : {std::size_t{16}, tags::kWindow}) {
    const tags::Where w = tags::Scan(text, pos, window);
    Check(w.from <= pos && pos - w.from <= window);
    for (const tags::OpenElement& e : w.open) CheckSpan(text, e.tag);
    const tags::Match m = tags::FindMatch(text, pos, window, 64);
    if (m.kind != tags::Match::Kind::kNone) {
      CheckSpan(text, m.tag);
      Check(m.tag.start < pos && pos < m.tag.end);
    }
    if (m.kind == tags::Match::Kind::kPaired) CheckSpan(text, m.partner);
    if (const auto e = tags::EnclosingElement(text, pos, pos, window, 64)) Check(e->start <= pos && pos <= e->end);
  }
  if (pos > 0) {
    const tags::Closing c = tags::ClosingFor(text, pos, text[pos - 1]);
    Check(c.text.empty() || c.text.back() == '>');
  }
  const tags::Completion c = tags::CompletionAt(text, pos);
  Check(c.kind == tags::ListKind::kNone || c.word_start <= pos);
  return 0;
}
