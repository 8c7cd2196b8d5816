#include "platform/editor_setup.h"

#include <algorithm>
#include <string>
#include <wx/settings.h>
#include <wx/stc/stc.h>

#include "platform/editor_braces.h"
#include "platform/editor_control.h"
#include "platform/editor_keys.h"
#include "platform/editor_long_lines.h"

namespace {

// Margins, left to right.
enum Margin { kBookmarks = 0, kLineNumbers = 1, kChangeBar = 2, kSeparator = 3, kFolding = 4 };
constexpr int kBookmarkMarker = 1;
constexpr int kChangedMarker = 2;

// 13 pixels at the desktop's 96 dots per inch. Given in points: a size in
// pixels makes the toolkit try sizes until one fits, which costs start-up time.
constexpr double kFontPoints = 13.0 * 72.0 / 96.0;
constexpr int kTabWidth = 2;

// The lexer only colours the tags it knows as tags.
constexpr const char* kHtmlTags =
    "a abbr address area article aside audio b base bdi bdo blockquote body br button canvas "
    "caption cite code col colgroup data datalist dd del details dfn dialog div dl dt em embed "
    "fieldset figcaption figure font footer form h1 h2 h3 h4 h5 h6 head header hr html i iframe "
    "img input ins kbd label legend li link main map mark meta meter nav noscript object ol "
    "optgroup option output p param picture pre progress q s samp script section select small "
    "source span strong style sub summary sup table tbody td template textarea tfoot th thead "
    "time title tr track u ul var video wbr center";

struct StyleColour {
  int style;
  wxColour fore;
  bool bold;
};

const StyleColour kHtmlStyles[] = {
    {wxSTC_H_TAG, wxColour(0, 0, 160), true},
    {wxSTC_H_TAGUNKNOWN, wxColour(0, 0, 160), true},
    {wxSTC_H_TAGEND, wxColour(0, 0, 160), true},
    {wxSTC_H_ATTRIBUTE, wxColour(128, 0, 128), false},
    {wxSTC_H_ATTRIBUTEUNKNOWN, wxColour(128, 0, 128), false},
    {wxSTC_H_NUMBER, wxColour(0, 110, 110), false},
    {wxSTC_H_DOUBLESTRING, wxColour(0, 120, 0), false},
    {wxSTC_H_SINGLESTRING, wxColour(0, 120, 0), false},
    {wxSTC_H_COMMENT, wxColour(128, 128, 128), false},
    // Character references stand out from the text around them; the window
    // frame colour of the desktop is near-white here and would hide them.
    {wxSTC_H_ENTITY, wxColour(176, 80, 0), true},
    {wxSTC_H_SGML_DEFAULT, wxColour(0, 0, 160), false},
};

void SetupFont(wxStyledTextCtrl* c) {
  const wxFont mono(wxFontInfo(kFontPoints).Family(wxFONTFAMILY_TELETYPE));
  c->StyleSetFont(wxSTC_STYLE_DEFAULT, mono);
  c->StyleClearAll();
}

void SetupBraceStyle(wxStyledTextCtrl* c) {
  c->StyleSetForeground(wxSTC_STYLE_BRACELIGHT, *wxRED);
  c->StyleSetBold(wxSTC_STYLE_BRACELIGHT, true);
  c->StyleSetBackground(wxSTC_STYLE_BRACELIGHT, wxColour(220, 235, 255));
}

void SetupHtmlColours(wxStyledTextCtrl* c) {
  c->SetLexer(wxSTC_LEX_HTML);
  // A jump far down a big page (a match, Ctrl+End) colours all the lines
  // above first: a slice at a time while the window is idle, not in one go
  // that holds the window for seconds.
  c->SetIdleStyling(wxSTC_IDLESTYLING_TOVISIBLE);
  c->SetKeyWords(0, kHtmlTags);
  for (const StyleColour& s : kHtmlStyles) {
    c->StyleSetForeground(s.style, s.fore);
    c->StyleSetBold(s.style, s.bold);
  }
  SetupBraceStyle(c);
}

int LineNumberWidth(wxStyledTextCtrl* c) {
  // At least two digits, growing with the text.
  std::string digits = std::to_string(c->GetLineCount());
  if (digits.size() < 2) digits = "99";
  return c->TextWidth(wxSTC_STYLE_LINENUMBER, "_" + std::string(digits.size(), '9'));
}

void SetupGutter(wxStyledTextCtrl* c) {
  c->SetMarginType(kBookmarks, wxSTC_MARGIN_SYMBOL);
  c->SetMarginWidth(kBookmarks, 23);
  c->SetMarginMask(kBookmarks, 1 << kBookmarkMarker);
  c->MarkerDefine(kBookmarkMarker, wxSTC_MARK_CIRCLE, wxColour(0, 0, 128), wxColour(120, 160, 255));

  c->SetMarginType(kLineNumbers, wxSTC_MARGIN_NUMBER);
  c->SetMarginMask(kLineNumbers, 0);
  c->StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  c->SetMarginWidth(kLineNumbers, LineNumberWidth(c));

  c->SetMarginType(kChangeBar, wxSTC_MARGIN_SYMBOL);
  c->SetMarginWidth(kChangeBar, 4);
  c->SetMarginMask(kChangeBar, 1 << kChangedMarker);
  c->MarkerDefine(kChangedMarker, wxSTC_MARK_FULLRECT, wxColour(252, 233, 0), wxColour(252, 233, 0));

  c->SetMarginType(kSeparator, wxSTC_MARGIN_COLOUR);
  c->SetMarginBackground(kSeparator, wxColour(160, 160, 160));
  c->SetMarginWidth(kSeparator, 2);
  c->SetMarginMask(kSeparator, 0);

  c->SetProperty("fold", "1");
  c->SetProperty("fold.html", "1");
  c->SetMarginType(kFolding, wxSTC_MARGIN_SYMBOL);
  c->SetMarginMask(kFolding, wxSTC_MASK_FOLDERS);
  c->SetMarginWidth(kFolding, 14);
  c->SetMarginSensitive(kFolding, true);
  c->SetFoldMarginColour(true, wxColour(200, 200, 200));
  c->SetFoldMarginHiColour(true, wxColour(200, 200, 200));
  const wxColour fore(*wxWHITE), back(96, 96, 96);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_BOXMINUS, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDER, wxSTC_MARK_BOXPLUS, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_VLINE, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_LCORNER, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_BOXPLUSCONNECTED, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_BOXMINUSCONNECTED, fore, back);
  c->MarkerDefine(wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_TCORNER, fore, back);
  c->SetFoldFlags(wxSTC_FOLDFLAG_LINEAFTER_CONTRACTED);
  c->Bind(wxEVT_STC_MARGINCLICK, [c](wxStyledTextEvent& e) {
    if (e.GetMargin() == kFolding) c->ToggleFold(c->LineFromPosition(e.GetPosition()));
  });
}

// Lines edited since the text was loaded get the change bar. A marked line is
// left as it is: each MarkerAdd stacks one more marker and redraws the
// margin, many times over on a line of a Replace all.
void MarkLines(wxStyledTextCtrl* c, int first, int last) {
  for (int line = first; line <= last; ++line)
    if (!(c->MarkerGet(line) & (1 << kChangedMarker))) c->MarkerAdd(line, kChangedMarker);
}

void MarkChangedLines(wxStyledTextCtrl* c, wxStyledTextEvent& e) {
  const int type = e.GetModificationType();
  if (!(type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))) return;
  const int first = c->LineFromPosition(e.GetPosition());
  const int added = e.GetLinesAdded() > 0 ? e.GetLinesAdded() : 0;
  MarkLines(c, first, first + added);
}

// The control widens its scroll range to the widest line it has drawn, and
// each widening has it draw the whole window again: typing at the end of the
// widest line redrew a window full of text on every key. Once it widens, the
// range goes a step further, so that the next few hundred pixels of typing
// fit; only once the line is wider than the window, since a range wider than
// the window shows the scroll bar. `widened` is the range last set here.
void WidenAhead(wxStyledTextCtrl* c, int& widened) {
  constexpr int kStep = 512;
  const int width = c->GetScrollWidth();
  if (width > widened) {
    widened = width > c->GetClientSize().GetWidth() ? width + std::max(kStep, width / 4) : width;
    if (widened != width) c->SetScrollWidth(widened);
  } else if (width < widened) {
    widened = width;  // set anew, as a page loaded
  }
}

}  // namespace

// What every zelto editor shares: text drawn without antialiasing, scrolling,
// the gutter, the keys, the change bar, bracket highlighting and a line-number
// margin that grows with the text.
static void SetupCommon(Editor& editor) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  c->SetFontQuality(wxSTC_EFF_QUALITY_NON_ANTIALIASED);
  c->SetScrollWidth(1);
  c->SetScrollWidthTracking(true);
  // The layouts of all the lines shown are kept, not the caret's line's
  // alone: else drawing the other lines put it out, and a long line on screen
  // was laid out again (a good part of a second for a megabyte) at every
  // paint, a caret move on a short line beside it too.
  c->SetLayoutCache(wxSTC_CACHE_PAGE);
  // Typing into a column goes into every line of it, as the column commands do.
  c->SetAdditionalSelectionTyping(true);
  SetupGutter(c);
  SetupEditorKeys(editor);
  EditorControl::SetChangedLinesMarker(editor, [c](int first, int last) { MarkLines(c, first, last); });
  c->Bind(wxEVT_STC_MODIFIED, [c](wxStyledTextEvent& e) {
    editorlonglines::ColourTyped(c, e);
    MarkChangedLines(c, e);
    e.Skip();
  });
  c->Bind(wxEVT_STC_UPDATEUI, [c, digits = 0, widened = 1](wxStyledTextEvent& e) mutable {
    HighlightBraces(c);
    WidenAhead(c, widened);
    // Measured only when the number of lines has another number of digits:
    // each measuring asks the toolkit's text layout, after every key.
    const int now = static_cast<int>(std::to_string(c->GetLineCount()).size());
    if (now != digits) {
      digits = now;
      const int width = LineNumberWidth(c);
      if (c->GetMarginWidth(kLineNumbers) != width) c->SetMarginWidth(kLineNumbers, width);
    }
    e.Skip();
  });
}

void SetupEditorKeys(Editor& editor) { editorkeys::SetKeyMap(EditorControl::Of(editor)); }

void SetupHtmlEditor(Editor& editor) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  SetupFont(c);
  SetupHtmlColours(c);
  c->SetTabWidth(kTabWidth);
  c->SetUseTabs(true);
  SetupCommon(editor);
  c->UsePopUp(wxSTC_POPUP_NEVER);  // the window shows its own context menu
}

void SetupMemo(Editor& editor) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  c->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
  c->StyleClearAll();
  for (int margin = 0; margin < 5; ++margin) c->SetMarginWidth(margin, 0);
  editor.ShowAsMemo();
  c->Bind(wxEVT_KEY_DOWN, [c](wxKeyEvent& e) {
    switch (editorkeys::ActionOf(e)) {
      case editorkeys::Action::kFocusNext: c->Navigate(wxNavigationKeyEvent::IsForward); break;
      case editorkeys::Action::kFocusBack: c->Navigate(wxNavigationKeyEvent::IsBackward); break;
      default: e.Skip(); break;
    }
  });
}

namespace {

const StyleColour kPascalStyles[] = {
    {wxSTC_PAS_WORD, wxColour(0, 0, 128), true},
    {wxSTC_PAS_COMMENT, wxColour(0, 0, 128), false},
    {wxSTC_PAS_COMMENT2, wxColour(0, 0, 128), false},
    {wxSTC_PAS_COMMENTLINE, wxColour(0, 0, 128), false},
    {wxSTC_PAS_PREPROCESSOR, wxColour(0, 128, 128), false},
    {wxSTC_PAS_PREPROCESSOR2, wxColour(0, 128, 128), false},
    {wxSTC_PAS_NUMBER, wxColour(0, 0, 255), false},
    {wxSTC_PAS_HEXNUMBER, wxColour(0, 0, 255), false},
    {wxSTC_PAS_STRING, wxColour(0, 0, 255), false},
    {wxSTC_PAS_STRINGEOL, wxColour(0, 0, 255), false},
    {wxSTC_PAS_CHARACTER, wxColour(0, 0, 255), false},
    {wxSTC_PAS_ASM, wxColour(128, 0, 0), false},
};

const StyleColour kCppStyles[] = {
    {wxSTC_C_WORD, wxColour(0, 0, 0), true},
    {wxSTC_C_COMMENT, wxColour(0, 128, 0), false},
    {wxSTC_C_COMMENTLINE, wxColour(0, 128, 0), false},
    {wxSTC_C_COMMENTDOC, wxColour(0, 128, 0), false},
    {wxSTC_C_COMMENTLINEDOC, wxColour(0, 128, 0), false},
    {wxSTC_C_NUMBER, wxColour(0, 0, 255), false},
    {wxSTC_C_STRING, wxColour(0, 0, 255), false},
    {wxSTC_C_CHARACTER, wxColour(0, 0, 255), false},
    {wxSTC_C_STRINGEOL, wxColour(0, 0, 255), false},
    {wxSTC_C_PREPROCESSOR, wxColour(0, 128, 128), false},
};

constexpr int kLexerStyles = wxSTC_STYLE_DEFAULT;  // the styles below 32 belong to the lexer

void SetupCodeFont(wxStyledTextCtrl* c) {
  // "Courier New" or, where it is missing, the face the system puts in its place.
  const wxFont mono(wxFontInfo(kFontPoints).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
  c->StyleSetFont(wxSTC_STYLE_DEFAULT, mono);
  c->StyleClearAll();
}

}  // namespace

void SetupCodeEditor(Editor& editor) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  SetupCodeFont(c);
  SetupBraceStyle(c);
  SetupCommon(editor);
}

void SetCodeHighlighter(Editor& editor, CodeHighlighter highlighter, std::string_view keywords) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  // The two lexers number their styles alike: start each from plain text.
  for (int style = 0; style < kLexerStyles; ++style) {
    c->StyleSetForeground(style, c->StyleGetForeground(wxSTC_STYLE_DEFAULT));
    c->StyleSetBold(style, false);
  }
  switch (highlighter) {
    case CodeHighlighter::kPascal:
      c->SetLexer(wxSTC_LEX_PASCAL);
      for (const StyleColour& s : kPascalStyles) {
        c->StyleSetForeground(s.style, s.fore);
        c->StyleSetBold(s.style, s.bold);
      }
      break;
    case CodeHighlighter::kCpp:
      c->SetLexer(wxSTC_LEX_CPP);
      for (const StyleColour& s : kCppStyles) {
        c->StyleSetForeground(s.style, s.fore);
        c->StyleSetBold(s.style, s.bold);
      }
      break;
    case CodeHighlighter::kNone: c->SetLexer(wxSTC_LEX_NULL); break;
  }
  c->SetKeyWords(0, highlighter == CodeHighlighter::kNone ? wxString() : wxString(keywords.data(), keywords.size()));
  c->Colourise(0, -1);
}

CodeHighlighter CodeHighlighterOf(const Editor& editor) {
  switch (EditorControl::Of(editor)->GetLexer()) {
    case wxSTC_LEX_PASCAL: return CodeHighlighter::kPascal;
    case wxSTC_LEX_CPP: return CodeHighlighter::kCpp;
    default: return CodeHighlighter::kNone;
  }
}
