// libFuzzer: the search on any pattern and any bytes, valid UTF-8 or not. The
// first byte holds the options, the pattern runs up to the first NUL and the
// text is the rest. The matches a forward search finds lie inside the text,
// are counted alike at once and a slice at a time, are replaced alike, and
// are what find previous finds, in reverse order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "search/matcher.h"

namespace {

using search::Match;
using search::Outcome;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "search_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const search::Options options{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0};
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = rest.find('\0');
  if (nul == std::string_view::npos) return 0;
  const search::Pattern pattern(rest.substr(0, nul), options);
  if (!pattern.Valid()) return 0;
  const std::string_view text = rest.substr(nul + 1);

  std::vector<Match> forward;
  search::Walk walk(0, text.size());
  Outcome o;
  while ((o = walk.Next(pattern, text)) == Outcome::kFound) {
    const Match& m = walk.Found();
    if (m.from > m.to || m.to > text.size()) Fail("a match outside the text");
    if (!forward.empty() && !(forward.back().from < m.from || (forward.back().from == m.from && forward.back().to < m.to)))
      Fail("matches out of order");
    forward.push_back(m);
    pattern.Expand(text, "[$0$1$2]");
  }
  // A pattern that gave up (one place took too long) proves nothing more.
  if (o == Outcome::kTooComplex) return 0;

  search::Counter counter;
  counter.Start(0, text.size());
  while (!counter.Run(pattern, text, std::chrono::nanoseconds(0))) {
  }
  if (counter.TooComplex()) return 0;
  if (counter.Count() != forward.size()) Fail("a count in slices differs from the matches found at once");

  const search::Replacement r = search::ReplaceAll(pattern, text, 0, text.size(), "$1");
  if (r.outcome == Outcome::kFound || r.outcome == Outcome::kNone) {
    if (r.count != forward.size()) Fail("replace all replaces other matches");
    for (std::size_t i = 0; i < r.count; ++i)
      if (!(r.pieces[i].match == forward[i])) Fail("replace all replaces other matches");
  }

  // Find previous from behind the end, one match after another.
  Match before{text.size(), SIZE_MAX};
  for (std::size_t i = forward.size(); i-- > 0;) {
    const search::Found f = pattern.Previous(text, 0, before, text.size());
    if (f.outcome == Outcome::kTooComplex) return 0;
    if (f.outcome != Outcome::kFound || !(f.match == forward[i])) Fail("previous differs from forward reversed");
    before = f.match;
  }
  const search::Found none = pattern.Previous(text, 0, before, text.size());
  if (none.outcome == Outcome::kFound) Fail("previous finds one more than forward");
  return 0;
}
