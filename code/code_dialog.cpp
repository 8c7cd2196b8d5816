#include "code/code_dialog.h"

#include <iterator>
#include <string>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/stc/stc.h>
#include <wx/xrc/xmlres.h>

#include "code/convert.h"
#include "encoding/ascii.h"
#include "platform/editor.h"
#include "platform/editor_setup.h"
#include "platform/fit_form.h"
#include "platform/kept_dialog.h"

namespace {

constexpr int kClientWidth = 777;
constexpr int kClientHeight = 463;
constexpr int kButtonGap = 8;

// The combo box's items, in their order.
constexpr CodeHighlighter kHighlighters[] = {CodeHighlighter::kPascal, CodeHighlighter::kCpp};

code::Language LanguageOf(CodeHighlighter highlighter) {
  switch (highlighter) {
    case CodeHighlighter::kPascal: return code::Language::kPascal;
    case CodeHighlighter::kCpp: return code::Language::kCpp;
    case CodeHighlighter::kNone: break;
  }
  return code::Language::kNone;
}

// The lexers compare lowered words; so does the bolding.
std::string LexerKeywords(code::Language language) {
  std::string words;
  for (std::string_view k : code::KeywordsOf(language)) {
    if (!words.empty()) words.push_back(' ');
    words += encoding::LowerAscii(k);
  }
  return words;
}

}  // namespace

TfCode::TfCode(wxWindow* owner, Editor& main_editor) : main_editor_(main_editor) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfCode");
  FetchControls();

  // Fixed size: the form gives the client area.
  SetClientSize(kClientWidth, kClientHeight);
  SetSizeHints(GetSize(), GetSize());
  // The form's 75 px cut "экранировать" short in the GTK 3 font: the button gets
  // the width its caption needs, short of the gap before "Вставить".
  fitform::Widen(Button4, Button1->GetPosition().x - kButtonGap);

  SetupCodeEditor(*editor_);
  editor_->Load({}, false);  // a fresh dialog holds no lines, not one empty line
  ComboBox1->SetSelection(0);
  SetCodeHighlighter(*editor_, kHighlighters[0], LexerKeywords(LanguageOf(kHighlighters[0])));
  BindHandlers();
}

// The editor object goes before the window's children, its control among them.
TfCode::~TfCode() = default;

void TfCode::FetchControls() {
  Panel1 = XRCCTRL(*this, "Panel1", wxPanel);
  ComboBox1 = XRCCTRL(*this, "ComboBox1", wxComboBox);
  Button1 = XRCCTRL(*this, "Button1", wxButton);
  Button2 = XRCCTRL(*this, "Button2", wxButton);
  Button3 = XRCCTRL(*this, "Button3", wxButton);
  Button4 = XRCCTRL(*this, "Button4", wxButton);
  editor_ = std::make_unique<Editor>(XRCCTRL(*this, "SynEdit1", wxStyledTextCtrl));
}

void TfCode::BindHandlers() {
  static const keptdialog::Click<TfCode> kClicks[] = {
      {&TfCode::Button1, &TfCode::Button1Click},
      {&TfCode::Button2, &TfCode::Button2Click},
      {&TfCode::Button3, &TfCode::Button3Click},
      {&TfCode::Button4, &TfCode::Button4Click},
  };
  keptdialog::BindClicks(*this, kClicks);
  ComboBox1->Bind(wxEVT_COMBOBOX, &TfCode::ComboBox1Change, this);
  keptdialog::CancelWith(*this, Button2);  // "Отмена"
  keptdialog::FocusOnShow(*this, [this] {
    if (editor_->CanFocus()) editor_->SetFocus();
  });
}

void TfCode::ComboBox1Change(wxCommandEvent&) {
  const int chosen = ComboBox1->GetSelection();
  if (chosen < 0 || chosen >= static_cast<int>(std::size(kHighlighters))) return;
  const CodeHighlighter highlighter = kHighlighters[chosen];
  SetCodeHighlighter(*editor_, highlighter, LexerKeywords(LanguageOf(highlighter)));
}

void TfCode::Button1Click() {
  // Nothing to put in: the main editor's selection stays rather than being cleared.
  const std::string text = editor_->Text();
  if (!text.empty()) {
    Editor::UndoGroup group(main_editor_);
    main_editor_.SetSelText(text);
  }
  keptdialog::End(*this, wxID_OK);
}

void TfCode::Button2Click() { keptdialog::End(*this, wxID_CANCEL); }

void TfCode::Button3Click() {
  // The attached colouring decides the keywords, anew at every press.
  const code::Language language = LanguageOf(CodeHighlighterOf(*editor_));
  const std::string text = code::CodeText(editor_->Text());
  const std::string html = code::ConvertCode(text, language);
  if (html != text) editor_->SetText(html);  // one undo step, caret at the start
  editor_->SetSelStart(1);
  editor_->SetFocus();
}

void TfCode::Button4Click() {
  const std::string text = code::CodeText(editor_->Text());
  const std::string escaped = code::EscapeCode(text);
  if (escaped != text) editor_->SetText(escaped);
  if (editor_->CanFocus()) editor_->SetFocus();
}
