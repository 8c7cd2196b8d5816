#include "tags/tag_help.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "platform/editor.h"
#include "platform/editor_tags.h"
#include "tags/close_tag.h"
#include "tags/match.h"
#include "tags/scan.h"

namespace {

// What is read after the caret: enough for the closing tag that may follow.
constexpr std::size_t kAfterCaret = 256;

}  // namespace

int TagHelp::CloseTagsId() { return wxXmlResource::GetXRCID("CloseTagsItem"); }
int TagHelp::PartnerTagId() { return wxXmlResource::GetXRCID("PartnerTagItem"); }
int TagHelp::SelectElementId() { return wxXmlResource::GetXRCID("SelectElementItem"); }

TagHelp::TagHelp(wxFrame& frame, Editor& editor, bool closes_tags, std::function<void(bool)> remember)
    : frame_(frame),
      editor_(editor),
      view_(std::make_unique<EditorTags>(editor)),
      closes_tags_(closes_tags),
      remember_(std::move(remember)) {
  view_->OnTyped([this](int ch) { OnTyped(ch); });
  view_->OnTyping([this](int ch) { return OnTyping(ch); });
  view_->OnKey([this](EditorTags::Key key) { return OnKey(key); });
  view_->OnListChosen([this](const std::string& item, std::size_t word_start) { Accept(item, word_start); });
  view_->OnCaretMoved([this] { OnCaretMoved(); });
  frame_.Bind(wxEVT_MENU, &TagHelp::OnCloseTags, this, CloseTagsId());
  frame_.Bind(wxEVT_MENU, &TagHelp::OnPartnerTag, this, PartnerTagId());
  frame_.Bind(wxEVT_MENU, &TagHelp::OnSelectElement, this, SelectElementId());
  ShowCloseTags();
}

TagHelp::~TagHelp() {
  frame_.Unbind(wxEVT_MENU, &TagHelp::OnCloseTags, this, CloseTagsId());
  frame_.Unbind(wxEVT_MENU, &TagHelp::OnPartnerTag, this, PartnerTagId());
  frame_.Unbind(wxEVT_MENU, &TagHelp::OnSelectElement, this, SelectElementId());
}

TagHelp::Near TagHelp::Around(std::size_t pos, std::size_t after) const {
  // One byte more than the window: a scan from the first of these bytes
  // takes itself for one from the page's start only when it is.
  const std::size_t base = pos > tags::kWindow ? pos - tags::kWindow - 1 : 0;
  return {view_->Bytes(base, pos + after), base};
}

const tags::Where& TagHelp::ScanAt(const Near& near, std::size_t caret) {
  if (scanned_.caret != caret || scanned_.revision != editor_.Revision()) {
    scanned_.where = tags::Scan(near.text, caret - near.base);
    scanned_.caret = caret;
    scanned_.revision = editor_.Revision();
  }
  return scanned_.where;
}

bool TagHelp::PendingAtCaret() const {
  return !pending_.text.empty() && view_->PlainCaret() &&
         view_->Caret() == pending_.pos + (pending_.over_lt ? 1 : 0) &&
         view_->Bytes(pending_.pos, pending_.pos + pending_.text.size()) == pending_.text;
}

bool TagHelp::OnTyping(int ch) {
  if (!PendingAtCaret()) {
    pending_ = {};
    return false;
  }
  // Typed over, a character ends the list as any other character than a name's does.
  if (ch == '/' || ch == '<' || ch == pending_.text[0]) view_->CloseList();
  const std::size_t caret = view_->Caret();
  if (pending_.over_lt) {
    if (ch == '/') {
      // "</" typed out: the caret goes over the closing tag's.
      view_->SetCaret(caret + 1);
      pending_.text.erase(0, 2);
      pending_.pos = caret + 1;
      pending_.over_lt = false;
      if (pending_.text.empty()) pending_ = {};
      return true;
    }
    PutLessThanBack();
    return false;
  }
  if (ch == '<' && pending_.text[0] == '<') {
    // It may start another tag as well as the closing one: the "/" after it tells.
    view_->SetCaret(caret + 1);
    pending_.over_lt = true;
    return true;
  }
  if (ch != pending_.text[0]) return false;
  view_->SetCaret(caret + 1);
  pending_.text.erase(0, 1);
  pending_.pos = caret + 1;
  if (pending_.text.empty()) pending_ = {};
  return true;
}

void TagHelp::PutLessThanBack() {
  // The "<" the caret went over starts a tag of its own: it goes in as typed.
  view_->SetCaret(pending_.pos);
  view_->TypeAtCaret("<");
  pending_.pos = view_->Caret();
  pending_.over_lt = false;
}

bool TagHelp::OnKey(EditorTags::Key key) {
  if (!pending_.over_lt || key == EditorTags::Key::kCharacter) return false;
  if (!PendingAtCaret()) {
    pending_ = {};
    return false;
  }
  if (key == EditorTags::Key::kBackspace) {
    // Takes back the "<" that the caret only went over.
    view_->SetCaret(pending_.pos);
    pending_.over_lt = false;
    return true;
  }
  PutLessThanBack();
  return false;
}

void TagHelp::OnTyped(int ch) {
  if (!view_->PlainCaret()) {
    pending_ = {};
    return;
  }
  const std::size_t caret = view_->Caret();
  // What was typed went in before the closing tags put in (a character
  // takes up to 4 bytes): they stay ahead of the caret.
  if (!pending_.text.empty() && pending_.pos < caret && caret - pending_.pos <= 4 && !pending_.over_lt &&
      view_->Bytes(caret, caret + pending_.text.size()) == pending_.text)
    pending_.pos = caret;
  else
    pending_ = {};
  // Other characters than ASCII neither end a tag nor start one.
  if (closes_tags_ && ch > 0 && ch < 0x80 && AddClosingTag(static_cast<char>(ch), caret)) {
    view_->CloseList();
    return;
  }
  OfferList(ch, caret);
}

void TagHelp::OfferList(int ch, std::size_t caret) {
  // A list opens on "<", "</", "&" and the first letter of a name with what
  // starts with the name so far; typed on, its choice follows the name.
  const bool name = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
  if (!name && ch != '<' && ch != '/' && ch != '&') {
    view_->CloseList();
    return;
  }
  const Near near = Around(caret, 0);
  const tags::Completion c = tags::CompletionAt(near.text, caret - near.base, ScanAt(near, caret));
  if (c.kind == tags::ListKind::kNone || c.items.empty()) {
    view_->CloseList();
    return;
  }
  // A list closed with Escape stays closed for the rest of the name. All
  // 2,125 references take the toolkit a tenth of a second to lay out: their
  // list waits for the first letter.
  const std::size_t typed = caret - near.base - c.word_start;
  if (!view_->ListShown() && (typed > 1 || (c.kind == tags::ListKind::kEntities && typed == 0))) return;
  // Shown, the list follows the name itself: the control moves its choice to
  // the first item that starts with it and closes when none does. A list
  // shown anew is a new window, every item measured and the text under the
  // old one and the new drawn again: a key's worth of time on a big page.
  const std::size_t word_start = near.base + c.word_start;
  if (view_->ListShown() && c.kind == list_kind_ && word_start == list_start_) return;
  list_kind_ = c.kind;
  list_start_ = word_start;
  view_->ShowList(word_start, c.items, c.ignore_case);
}

void TagHelp::Accept(const std::string& item, std::size_t word_start) {
  const tags::Insertion put = tags::Accepted(list_kind_, item);
  if (put.text.empty()) return;
  const bool before_pending = PendingAtCaret();
  view_->ReplaceBeforeCaret(word_start, put.text, put.caret);
  // The closing tags after the caret stay ahead of it when it ends up in front of them.
  if (before_pending && put.caret == put.text.size()) pending_.pos = view_->Caret();
  else pending_ = {};
}

bool TagHelp::AddClosingTag(char ch, std::size_t caret) {
  if (ch != '>' && ch != '/') return false;
  const Near near = Around(caret, kAfterCaret);
  const tags::Closing add = tags::ClosingFor(near.text, caret - near.base, ch);
  if (add.text.empty()) return false;
  view_->InsertAtCaret(add.text, add.caret_after);
  if (add.caret_after) {
    if (pending_.pos == caret) pending_.pos += add.text.size();
    return true;
  }
  // Before the closing tags put in earlier, when they follow at once.
  pending_.text = pending_.pos == caret ? add.text + pending_.text : add.text;
  pending_.pos = caret;
  return true;
}

void TagHelp::OnCaretMoved() {
  if (!pending_.text.empty() && !PendingAtCaret()) pending_ = {};
  UpdateMarks();
}

void TagHelp::UpdateMarks() {
  const std::size_t caret = view_->Caret();
  if (caret == marked_caret_ && editor_.Revision() == marked_revision_) return;
  marked_caret_ = caret;
  marked_revision_ = editor_.Revision();
  const Near near = Around(caret, tags::kSearchLimit + 1);
  const tags::Match m = tags::FindMatch(near.text, caret - near.base, ScanAt(near, caret));
  const std::size_t b = near.base;
  switch (m.kind) {
    case tags::Match::Kind::kPaired:
      view_->MarkPair(b + m.tag.start, b + m.tag.end, b + m.partner.start, b + m.partner.end);
      break;
    case tags::Match::Kind::kUnpaired: view_->MarkUnpaired(b + m.tag.start, b + m.tag.end); break;
    case tags::Match::Kind::kNone: view_->ClearMarks(); break;
  }
}

void TagHelp::GoToPartner() {
  const std::size_t caret = view_->Caret();
  const Near near = Around(caret, tags::kCommandLimit + 1);
  const tags::Match m = tags::FindMatch(near.text, caret - near.base, tags::kWindow, tags::kCommandLimit);
  if (m.kind != tags::Match::Kind::kPaired) return;
  const bool closing = near.text.compare(m.partner.start, 2, "</") == 0;
  const std::size_t name = near.base + m.partner.start + (closing ? 2 : 1);
  editor_.ShowSelection(name + 1, name + 1);
}

void TagHelp::SelectElement() {
  const std::size_t from = editor_.SelStart() - 1, to = editor_.SelEnd() - 1;
  const Near near = Around(from, to - from + tags::kCommandLimit + 1);
  const std::optional<tags::TagSpan> e =
      tags::EnclosingElement(near.text, from - near.base, to - near.base, tags::kWindow, tags::kCommandLimit);
  if (e) editor_.ShowSelection(near.base + e->start + 1, near.base + e->end + 1);
}

void TagHelp::OnCloseTags(wxCommandEvent& event) {
  closes_tags_ = event.IsChecked();
  pending_ = {};
  ShowCloseTags();
  if (remember_) remember_(closes_tags_);
}

void TagHelp::ShowCloseTags() {
  if (wxMenuBar* menu = frame_.GetMenuBar()) menu->Check(CloseTagsId(), closes_tags_);
}
