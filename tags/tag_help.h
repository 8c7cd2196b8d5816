#pragma once
// Help with typing tags in the main editor: the closing tag added as a tag is
// typed (Edit, "Закрывать теги", on at first and kept between runs by the
// caller), typed over again when the person types it out themselves; the tag
// at the caret marked with its partner, or as having none; Edit, "Перейти к
// парному тегу" and "Выделить элемент" (again: its parent); lists of element,
// attribute and character reference names as they are typed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/editor_tags.h"
#include "tags/complete.h"
#include "tags/scan.h"

class Editor;
class wxCommandEvent;
class wxFrame;

class TagHelp {
 public:
  // `closes_tags`: whether closing tags are added at first; `remember` is
  // told each change of it. The Edit menu's items of `frame` run the commands.
  TagHelp(wxFrame& frame, Editor& editor, bool closes_tags, std::function<void(bool)> remember);
  ~TagHelp();
  TagHelp(const TagHelp&) = delete;
  TagHelp& operator=(const TagHelp&) = delete;

  bool ClosesTags() const { return closes_tags_; }

  // The command ids of the Edit menu's items.
  static int CloseTagsId();
  static int PartnerTagId();
  static int SelectElementId();

  // The caret to the partner of the tag it is in, into its name.
  void GoToPartner();
  // Selects the element around the selection or the caret.
  void SelectElement();

 private:
  // The bytes the pure code reads around `pos`: the window before it and
  // `after` bytes behind it, from `base` in the text.
  struct Near {
    std::string_view text;
    std::size_t base;
  };
  Near Around(std::size_t pos, std::size_t after) const;
  // The scan at the caret of `near`: a key's list and its marks read the
  // same stretch, so it is made once for a caret and a revision of the text.
  const tags::Where& ScanAt(const Near& near, std::size_t caret);

  // Typing out the closing tags zelto put in goes over them: the caret moves,
  // the text stays. True when the character was taken so.
  bool OnTyping(int ch);
  bool OnKey(EditorTags::Key key);
  void PutLessThanBack();
  bool PendingAtCaret() const;
  void OnTyped(int ch);
  void OnCaretMoved();
  // Whether a closing tag went in.
  bool AddClosingTag(char ch, std::size_t caret);
  // Shows, narrows or closes the completion list after `ch` was typed.
  void OfferList(int ch, std::size_t caret);
  void Accept(const std::string& item, std::size_t word_start);
  void OnCloseTags(wxCommandEvent& event);
  void OnPartnerTag(wxCommandEvent&) { GoToPartner(); }
  void OnSelectElement(wxCommandEvent&) { SelectElement(); }
  // The marks on the tag at the caret and its partner.
  void UpdateMarks();
  void ShowCloseTags();

  wxFrame& frame_;
  Editor& editor_;
  std::unique_ptr<EditorTags> view_;
  bool closes_tags_;
  std::function<void(bool)> remember_;
  // The closing tags zelto put in right after the caret, for as long as the
  // caret stays in front of them: typing them out goes over them. A "<"
  // typed in front of them has the caret go over theirs until the next key
  // tells whether it starts a closing tag (`over_lt`).
  struct Pending {
    std::size_t pos = SIZE_MAX;
    std::string text;
    bool over_lt = false;
  } pending_;
  tags::ListKind list_kind_ = tags::ListKind::kNone;  // of the list shown
  std::size_t list_start_ = SIZE_MAX;                 // where its name starts
  struct Scanned {
    std::size_t caret = SIZE_MAX, revision = SIZE_MAX;
    tags::Where where;
  } scanned_;
  // Where the marks were last worked out: the caret and the text's revision.
  std::size_t marked_caret_ = SIZE_MAX, marked_revision_ = SIZE_MAX;
};
