#pragma once
// What zelto knows of HTML's elements and attributes: constant tables, all
// names in lower case and sorted.
#include <string_view>
#include <vector>

namespace tags {

// The element names offered after "<".
const std::vector<std::string_view>& ElementNames();

// Elements that never have content or a closing tag (br, img...).
bool IsVoid(std::string_view lower_name);

// Elements whose content is not markup: it runs up to their own closing tag
// (script, style, textarea, title).
bool IsRawText(std::string_view lower_name);

// The attributes of an element: the global ones and its own, sorted, each once.
std::vector<std::string_view> AttributeNames(std::string_view lower_name);

// Whether an opening tag of `opened` closes an element `open` left open
// right before it (a new <li> ends the <li> before it).
bool ClosesOpen(std::string_view opened, std::string_view open);

}  // namespace tags
