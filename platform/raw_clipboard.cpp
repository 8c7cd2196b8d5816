/*
 * Carries bytes that need not be valid text through the clipboard. Put offers them twice,
 * unchanged under a private format and as repaired UTF-8; TakeOwn reads the first back, TakeText
 * whatever text is there. Each opens the clipboard just for its own call, and a failed open gives
 * false or nothing.
 */
#include "platform/raw_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "encoding/utf8.h"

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
    // The mode stays set on the shared clipboard object, so it is chosen before each Open.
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

}  // namespace

std::string PlainText(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Length 0 marks a byte to replace, and stepping one byte keeps the loop moving: a, NUL, b
    // becomes a, U+FFFD, b, five bytes in all.
    const std::size_t n = bytes[i] == '\0' ? 0 : encoding::NextChar(bytes, i).length;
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
  // The composite owns both parts; true makes the raw bytes the preferred format.
  both->Add(own, true);
  // FromUTF8 yields an empty string for invalid input, hence PlainText first.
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
