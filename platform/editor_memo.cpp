// The memo's pieces: a text whose long lines are shown broken into pieces, and
// wrapping kept to what stays fluent.
#include "platform/editor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <wx/stc/stc.h>

#include "encoding/utf8.h"
#include "platform/editor_internal.h"

using editorimpl::ToPos;

namespace {
// How much of a line's rest goes into the next piece when the rest is longer
// than `longest`: up to the last space in the piece's last quarter, else up to
// the start of a character, so that no character is cut in two.
std::size_t PieceLength(std::string_view rest, std::size_t longest) {
  const std::size_t space = rest.substr(0, longest).rfind(' ');
  if (space != std::string_view::npos && space >= longest - longest / 4) return space + 1;
  std::size_t length = longest;
  while (length > longest - 3 && encoding::IsContinuation(rest[length])) --length;
  return length;
}
}  // namespace

void Editor::ShowAsMemo() {
  memo_ = true;
  // Unwrapped, the scroll bar follows the widest line drawn so far: measuring
  // every line for it would cost what wrapping does.
  ctrl_->SetScrollWidth(1);
  ctrl_->SetScrollWidthTracking(true);
  // The lines on screen are laid out once, not again for every caret move,
  // scroll step and repaint (by default only the caret's line is kept).
  ctrl_->SetLayoutCache(wxSTC_CACHE_PAGE);
  FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}

void Editor::FitWrap(std::size_t length) {
  const bool wrap = length <= kLargestWrappedText;
  if ((ctrl_->GetWrapMode() == wxSTC_WRAP_WORD) == wrap) return;
  ctrl_->SetWrapMode(wrap ? wxSTC_WRAP_WORD : wxSTC_WRAP_NONE);
  ctrl_->SetUseHorizontalScrollBar(!wrap);
}

void Editor::AddBroken(std::string_view text) {
  // Room for all of it at once: growing step by step copies the text many
  // times. Every piece but a line's last is at least 3/4 of the longest.
  ctrl_->Allocate(ToPos(text.size() + text.size() / (kLongestShownLine * 3 / 4) + 1));
  // Pieces and breaks go in a megabyte at a time: each call costs the control
  // some work of its own. Long stretches without a break go in straight.
  constexpr std::size_t kBatch = 1 << 20;
  std::string batch;
  const auto flush = [&] {
    ctrl_->AppendTextRaw(batch.data(), ToPos(batch.size()));
    batch.clear();
  };
  std::size_t added = 0;  // bytes of `text` on their way to the control
  const auto add_up_to = [&](std::size_t end) {
    if (end - added >= kBatch) {
      flush();
      ctrl_->AppendTextRaw(text.data() + added, ToPos(end - added));
    } else {
      batch.append(text.data() + added, end - added);
    }
    added = end;
    if (batch.size() >= kBatch) flush();
  };
  // Lines end at LF or CR, as the control counts them. Only the rare long
  // stretch between two LF is looked at byte by byte.
  std::size_t start = 0;
  while (start < text.size()) {
    const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    for (std::size_t line = start; line < end && end - line > kLongestShownLine;) {
      const std::size_t cr = text.substr(line, end - line).find('\r');
      const std::size_t line_end = cr == std::string_view::npos ? end : line + cr;
      while (line_end - line > kLongestShownLine) {
        line += PieceLength(text.substr(line, line_end - line), kLongestShownLine);
        add_up_to(line);
        breaks_.push_back(ToPos(added + breaks_.size()));
        batch.push_back('\n');
      }
      line = line_end + 1;
    }
    start = end + 1;
  }
  add_up_to(text.size());
  flush();
}

std::string Editor::Bytes(int from, int to) const {
  if (to <= from) return {};
  const char* range = ctrl_->GetRangePointer(from, to - from);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(to - from));
  int at = from;
  for (auto b = std::lower_bound(breaks_.begin(), breaks_.end(), from); b != breaks_.end() && *b < to; ++b) {
    bytes.append(range + (at - from), static_cast<std::size_t>(*b - at));
    at = *b + 1;
  }
  bytes.append(range + (at - from), static_cast<std::size_t>(to - at));
  return bytes;
}
