#pragma once
// The copy of a page that the browser is shown gets a <base> naming the saved
// page's folder, so that its relative links, pictures and style sheets load
// from beside the page and not from beside the copy; links within the page
// name the copy, so that they stay in it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace preview {

// The path with every byte but letters, digits, "-", ".", "_", "~" and "/"
// written as %XX ("/a b/Я" gives "/a%20b/%D0%AF").
std::string PercentEncodePath(std::string_view path);

// "file://" and the percent-encoded absolute path.
std::string FileUrl(std::string_view absolute_path);

struct Insert {
  std::size_t at;    // byte offset in the page
  std::string text;  // what goes in there
};

// What the copy of a page saved at `page_path` gets, when the browser is shown
// it at `copy_url`: a <base href="file:///folder/of/the/page/"> right after
// the first <head…> tag, or without one at the top, behind a byte order mark
// and a doctype, which must stay first; and the copy's own address in front
// of every link within the page (an <a> or <area> href that is empty or
// starts with "#"), which the base would send to the folder. Comments and
// the insides of scripts, style sheets, titles and text areas are passed
// over. In the order of the page; nothing for an unnamed page (an empty path)
// and for a page with a <base href> of its own. A relative path counts from
// the current folder.
std::vector<Insert> PreviewInserts(std::string_view page, const std::string& page_path, std::string_view copy_url);

// The attribute that names, in the copy the pane beside the editor shows, the
// line of the page (from 1) on which an element's start tag begins, so that
// the pane can find the element made from the caret's line.
constexpr std::string_view kLineAttribute = "data-zelto-line";
// The copy brings the element of a line N into view, as little as it takes,
// when its address's fragment becomes "#zelto-line-N": the pane asks for it
// that way, without a script of its own whose answer could come back to a
// pane that is gone.
constexpr std::string_view kLineFragment = "zelto-line-";
// The script in the copy that does it, with its tags.
extern const std::string_view kLineScript;

// PreviewInserts, and ` data-zelto-line="N"` right after the name of every
// start tag, the tags inside comments and raw text passed over as above;
// kLineScript behind the base; and for a page that names no charset, a
// <meta charset> naming `charset` in front of it (none for an empty
// `charset`): the engine beside the editor would read such a page as Latin-1.
std::vector<Insert> PaneInserts(std::string_view page, const std::string& page_path, std::string_view copy_url,
                                std::string_view charset);

// The page with the inserts in it.
std::string WithInserts(std::string_view page, const std::vector<Insert>& inserts);

}  // namespace preview
