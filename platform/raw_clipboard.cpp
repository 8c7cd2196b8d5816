#include "platform/raw_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace rawclip {

namespace {

const wxDataFormat& BytesFormat() {
  static const wxDataFormat format("application/x-zelto-bytes");
  return format;
}

// Opens the clipboard proper (not the primary selection, which the control
// claims for itself on every selection) and closes it again.
class OpenClipboard {
 public:
  OpenClipboard() {
    wxTheClipboard->UsePrimarySelection(false);
    open_ = wxTheClipboard->Open();
  }
  ~OpenClipboard() {
    if (open_) wxTheClipboard->Close();
  }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

bool Continuation(std::string_view s, std::size_t i) {
  return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

// The length of the valid UTF-8 character at s[i], or 0 (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF).
std::size_t CharLength(std::string_view s, std::size_t i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  auto second_in = [&](unsigned lo, unsigned hi) {
    if (i + 1 >= s.size()) return false;
    const unsigned char c = static_cast<unsigned char>(s[i + 1]);
    return c >= lo && c <= hi;
  };
  if (b >= 0xC2 && b <= 0xDF) return Continuation(s, i + 1) ? 2 : 0;
  std::size_t n = 0;
  if (b == 0xE0) n = second_in(0xA0, 0xBF) ? 3 : 0;
  else if (b == 0xED) n = second_in(0x80, 0x9F) ? 3 : 0;
  else if (b >= 0xE1 && b <= 0xEF) n = second_in(0x80, 0xBF) ? 3 : 0;
  else if (b == 0xF0) n = second_in(0x90, 0xBF) ? 4 : 0;
  else if (b == 0xF4) n = second_in(0x80, 0x8F) ? 4 : 0;
  else if (b >= 0xF1 && b <= 0xF3) n = second_in(0x80, 0xBF) ? 4 : 0;
  for (std::size_t k = 2; k < n; ++k)
    if (!Continuation(s, i + k)) return 0;
  return n;
}

}  // namespace

std::string PlainText(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t n = bytes[i] == '\0' ? 0 : CharLength(bytes, i);
    if (n == 0) {
      out.append(kReplacement);
      ++i;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

bool Put(std::string_view bytes) {
  OpenClipboard clipboard;
  if (!clipboard.IsOpen()) return false;
  auto* own = new wxCustomDataObject(BytesFormat());
  own->SetData(bytes.size(), bytes.data());
  auto* both = new wxDataObjectComposite;
  both->Add(own, true);
  both->Add(new wxTextDataObject(wxString::FromUTF8(PlainText(bytes))));
  return wxTheClipboard->SetData(both);  // the clipboard owns it from here on
}

std::optional<std::string> TakeOwn() {
  OpenClipboard clipboard;
  if (!clipboard.IsOpen() || !wxTheClipboard->IsSupported(BytesFormat())) return std::nullopt;
  wxCustomDataObject own(BytesFormat());
  if (!wxTheClipboard->GetData(own)) return std::nullopt;
  return std::string(static_cast<const char*>(own.GetData()), own.GetSize());
}

std::optional<std::string> TakeText() {
  OpenClipboard clipboard;
  wxTextDataObject text;
  if (!clipboard.IsOpen() || !wxTheClipboard->GetData(text)) return std::nullopt;
  const wxString got = text.GetText();
  const wxScopedCharBuffer utf8 = got.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

}  // namespace rawclip
