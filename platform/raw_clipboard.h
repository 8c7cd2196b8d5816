#pragma once
// The clipboard with every byte kept. The control's own copy and paste go
// through UTF-8 text and lose bytes that are not valid UTF-8, and NUL; here the
// raw bytes travel in a format of our own, with a plain-text version beside
// them for other programs. No wx header.
#include <optional>
#include <string>
#include <string_view>

namespace rawclip {

// Puts `bytes` on the clipboard in both forms; false when it cannot be opened.
bool Put(std::string_view bytes);

// The clipboard's bytes when they are in our own format; nothing otherwise
// (text from another program, or an empty clipboard).
std::optional<std::string> TakeOwn();

// The clipboard's text in UTF-8, whichever program put it there; nothing when
// it holds no text.
std::optional<std::string> TakeText();

// What other programs get: valid UTF-8 as it is, every byte that is not part
// of a valid UTF-8 character, and NUL, as U+FFFD.
std::string PlainText(std::string_view bytes);

}  // namespace rawclip
