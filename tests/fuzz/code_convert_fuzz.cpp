// libFuzzer: the code dialog's conversion of program source into an HTML
// fragment, on any bytes in either language or none. What it makes reads back
// as the source: without the tags it puts in and the indent it adds, and with
// the entities turned back, each line is the line it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "code/convert.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// One converted line back to its source: the indent's "&nbsp;&nbsp;" pairs,
// then the bold tags and the entities. Aborts on anything else that starts
// with "<" or "&", and on a quote or ">" left bare.
std::string Unconvert(std::string_view line) {
  while (StartsWith(line, "&nbsp;&nbsp;")) line.remove_prefix(12);
  std::string source;
  while (!line.empty()) {
    const char c = line.front();
    Check(c != '>' && c != '"');
    if (c != '<' && c != '&') {
      source.push_back(c);
      line.remove_prefix(1);
      continue;
    }
    bool known = false;
    for (const auto& [markup, stands_for] : {std::pair<std::string_view, std::string_view>{"<b>", ""},
                                             {"</b>", ""},
                                             {"&amp;", "&"},
                                             {"&lt;", "<"},
                                             {"&gt;", ">"},
                                             {"&quot;", "\""}}) {
      if (StartsWith(line, markup)) {
        source += stands_for;
        line.remove_prefix(markup.size());
        known = true;
        break;
      }
    }
    Check(known);
  }
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const code::Language language = static_cast<code::Language>(data[0] % 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = code::CodeText(bytes);
  // The editor's form: lines each ended by LF, no CR.
  Check(text.empty() || text.back() == '\n');
  Check(text.find('\r') == std::string::npos);

  const std::string html = code::ConvertCode(text, language);
  // Line by line: "<br/>" before each LF, and the line reads back as its source.
  std::size_t from = 0, html_from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::size_t html_end = html.find('\n', html_from);
    Check(html_end != std::string::npos);
    std::string_view line(html.data() + html_from, html_end - html_from);
    Check(line.size() >= 5 && line.substr(line.size() - 5) == "<br/>");
    line.remove_suffix(5);
    Check(Unconvert(line) == std::string_view(text).substr(from, end - from));
    from = end + 1;
    html_from = html_end + 1;
  }
  Check(html_from == html.size());

  // Fed in pieces of one length, the conversion makes the same bytes.
  const std::size_t piece = 1u + data[0] / 3u;
  std::string streamed;
  code::CodeStream stream(language, [&streamed](std::string_view out) { streamed.append(out); });
  for (std::size_t at = 0; at < bytes.size(); at += piece) stream.Feed(bytes.substr(at, piece));
  stream.Finish();
  Check(streamed == html);
  return 0;
}
