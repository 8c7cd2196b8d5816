// Pages in the Russian code pages through the real main window: shown as
// text, edited by typing, the tag and escape commands and the table insert,
// and written back with every byte they had.
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include "app/document_commands.h"
#include "platform/editor.h"
#include "platform/line_store.h"
#include "platform/modal.h"
#include "platform/raw_clipboard.h"
#include "table/table_dialog.h"
#include "table/table_import.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

// "Привет, мир" in a page that declares windows-1251, with CR LF line ends.
const std::string kPage1251 =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head>\r\n"
    "<body><p>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0</p>\r\n</body></html>\r\n";

class EncodingWindowTest : public MainWindowTest {
 protected:
  void TearDown() override {
    modal::SetFileDialogAnswerer({});
    MainWindowTest::TearDown();
  }

  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string Shown() { return editor().Content(); }
  std::string BarText() { return form->EncodingLabel->GetLabel().utf8_string(); }
  bool Checked(const char* id) { return form->MainMenu1->IsChecked(TForm1::CommandId(id)); }
  // The checked items of "Кодировка", by id.
  std::string CheckedItems() {
    std::string checked;
    for (const char* id : {"EncodingUtf8", "EncodingWindows1251", "EncodingKoi8R", "EncodingCp866"})
      if (Checked(id)) checked += (checked.empty() ? "" : " ") + std::string(id);
    return checked;
  }
  // The lines (from 1) the change bar marks.
  std::vector<int> ChangeBar() {
    std::vector<int> lines;
    wxStyledTextCtrl* c = control();
    for (int line = c->MarkerNext(0, 1 << 2); line >= 0; line = c->MarkerNext(line + 1, 1 << 2))
      lines.push_back(line + 1);
    return lines;
  }

  // Types UTF-8 text as keys do: each character goes to the control as a key's character.
  void Type(const std::string& utf8) {
    for (const wxUniChar c : wxString::FromUTF8(utf8)) {
      wxKeyEvent key(wxEVT_CHAR);
      key.m_uniChar = static_cast<wxChar>(c.GetValue());
      key.m_keyCode = c.GetValue() < 128 ? static_cast<int>(c.GetValue()) : WXK_NONE;
      key.SetEventObject(control());
      control()->ProcessWindowEvent(key);
    }
  }
  // The caret just before the first `text` of the editor's text.
  void CaretBefore(const std::string& text) { editor().SetSelStart(Shown().find(text) + 1); }
  void Select(std::size_t from, std::size_t length) {
    editor().SetSelStart(from);
    editor().SetSelEnd(from + length);
  }

  TempFolder folder_{"encoding"};
};

TEST_F(EncodingWindowTest, Windows1251PageIsShownAsTextAndEditsAreWrittenInIt) {
  Spit(Path("page.htm"), kPage1251);
  // Undeclared windows-1251 bytes: the table import hands them on as they are.
  const std::string table_file = "<table><tr><td>\xD2\xE0\xE1\xEB\xE8\xF6\xE0</td></tr></table>";
  Spit(Path("table.htm"), table_file);
  ASSERT_TRUE(form->Documents().OpenFile(Path("page.htm")));
  EXPECT_EQ(BarText(), "windows-1251");
  EXPECT_TRUE(Checked("EncodingWindows1251"));
  EXPECT_NE(Shown().find("<p>Привет, мир</p>"), std::string::npos);

  // Typed: letters, the euro sign (0x88 in windows-1251) and an é, which it lacks.
  CaretBefore("</p>");
  const std::size_t typed_at = editor().SelStart();
  Type("жук €é");
  EXPECT_NE(Shown().find("миржук €&#233;</p>"), std::string::npos);
  // Wrapped in <b>, then " & " typed and escaped.
  Select(typed_at, std::string("жук").size());
  RunCommand("selb");
  CaretBefore("</p>");
  const std::size_t amp_at = editor().SelStart();
  Type(" & ");
  Select(amp_at, 3);
  RunCommand("Button1");
  // A table from a file, through the table dialog.
  CaretBefore("</p>");
  modal::SetFileDialogAnswerer([&](wxFileDialog&) -> std::optional<std::string> { return Path("table.htm"); });
  if (!form->fTable) form->fTable = new TfTable(form, editor(), *form->FileDialogs().first);
  form->fTable->Button3Click();
  form->fTable->Button4Click();
  EXPECT_NE(Shown().find("Таблица"), std::string::npos);

  form->Documents().Save();
  std::string tables = linestore::ToLf(table::TablesFromFileBytes(table_file));
  tables = linestore::JoinLines(tables, true, true);
  tables.resize(tables.size() - 2);  // the last line runs on into "</p>"
  const std::string expected =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head>\r\n"
      "<body><p>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0<b>\xE6\xF3\xEA</b> \x88&#233; &amp; " +
      tables + "</p>\r\n</body></html>\r\n";
  EXPECT_EQ(Slurp(Path("page.htm")), expected);

  // Undone back to the start: the original bytes.
  while (editor().CanUndo()) editor().Undo();
  EXPECT_FALSE(editor().Modified());
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("page.htm")), kPage1251);
  EXPECT_EQ(BarText(), "windows-1251");
}

TEST_F(EncodingWindowTest, ReadingAgainInAnotherEncodingChangesNoByteAndIsUndone) {
  Spit(Path("page.htm"), kPage1251);
  ASSERT_TRUE(form->Documents().OpenFile(Path("page.htm")));
  const std::string as1251 = Shown();

  RunCommand("EncodingKoi8R");
  EXPECT_EQ(BarText(), "KOI8-R");
  EXPECT_TRUE(Checked("EncodingKoi8R"));
  EXPECT_NE(Shown(), as1251);
  EXPECT_NE(Shown().find("<p>"), std::string::npos);
  EXPECT_FALSE(editor().Modified());  // not an edit
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("page.htm")), kPage1251);

  // Undo brings the earlier encoding back with the earlier text; Redo the later.
  ASSERT_TRUE(editor().CanUndo());
  editor().Undo();
  EXPECT_EQ(BarText(), "windows-1251");
  EXPECT_TRUE(Checked("EncodingWindows1251"));
  EXPECT_EQ(Shown(), as1251);
  editor().Redo();
  EXPECT_EQ(BarText(), "KOI8-R");

  // A character KOI8-R lacks goes in as a reference; undone, the bytes are back.
  editor().SetSelStart(1);
  Type("€");
  EXPECT_EQ(Shown().substr(0, 7), "&#8364;");
  editor().Undo();

  RunCommand("EncodingWindows1251");
  EXPECT_EQ(Shown(), as1251);
  EXPECT_EQ(BarText(), "windows-1251");
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("page.htm")), kPage1251);

  // UTF-8 for bytes that are not UTF-8 shows them raw: in none of the encodings.
  RunCommand("EncodingUtf8");
  EXPECT_EQ(BarText(), "байты");
  EXPECT_EQ(CheckedItems(), "");
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("page.htm")), kPage1251);

  // A new document is UTF-8.
  form->Documents().New();
  EXPECT_EQ(BarText(), "UTF-8");
}

// A short page is read in its code page; a page in none of them checks no
// item, and choosing one item checks that one only.
TEST_F(EncodingWindowTest, ShortPageIsReadInItsCodePageAndBytesCheckNoItem) {
  Spit(Path("short.htm"), "<p>\xCA\xEE\xF0\xEE\xF2\xEA\xEE</p>\n");  // "Коротко"
  ASSERT_TRUE(form->Documents().OpenFile(Path("short.htm")));
  EXPECT_EQ(BarText(), "windows-1251");
  EXPECT_EQ(Shown(), "<p>Коротко</p>");
  EXPECT_EQ(CheckedItems(), "EncodingWindows1251");

  Spit(Path("latin1.htm"), "<p>caf\xE9 cr\xE8me</p>\n");
  ASSERT_TRUE(form->Documents().OpenFile(Path("latin1.htm")));
  EXPECT_EQ(BarText(), "байты");
  EXPECT_EQ(CheckedItems(), "");
  // The checked item of a page of bytes, clicked: nothing to read again, still none checked.
  form->MainMenu1->Check(TForm1::CommandId("EncodingUtf8"), true);  // as the click toggles it
  RunCommand("EncodingUtf8");
  EXPECT_EQ(CheckedItems(), "");
  RunCommand("EncodingCp866");
  EXPECT_EQ(CheckedItems(), "EncodingCp866");
  editor().Undo();
  EXPECT_EQ(CheckedItems(), "");
}

// Reading the page again in another encoding changes no line: the change bar
// shows the edits made before it and nothing more, through Undo and Redo too.
TEST_F(EncodingWindowTest, ReadingAgainLeavesTheChangeBarAsItWas) {
  Spit(Path("page.htm"), kPage1251);
  ASSERT_TRUE(form->Documents().OpenFile(Path("page.htm")));
  EXPECT_EQ(ChangeBar(), std::vector<int>{});
  RunCommand("EncodingKoi8R");
  EXPECT_EQ(ChangeBar(), std::vector<int>{});
  EXPECT_FALSE(editor().Modified());
  editor().Undo();
  EXPECT_EQ(BarText(), "windows-1251");
  EXPECT_EQ(ChangeBar(), std::vector<int>{});
  editor().Redo();
  EXPECT_EQ(ChangeBar(), std::vector<int>{});

  // An edit on line 2, then another encoding: line 2 only.
  CaretBefore("</p>");
  Type("x");
  EXPECT_EQ(ChangeBar(), std::vector<int>{2});
  RunCommand("EncodingCp866");
  EXPECT_EQ(BarText(), "CP866");
  EXPECT_EQ(ChangeBar(), std::vector<int>{2});
  editor().Undo();
  EXPECT_EQ(BarText(), "KOI8-R");
  EXPECT_EQ(ChangeBar(), std::vector<int>{2});
  editor().Redo();
  EXPECT_EQ(BarText(), "CP866");
  EXPECT_EQ(ChangeBar(), std::vector<int>{2});
  EXPECT_TRUE(editor().Modified());
}

TEST_F(EncodingWindowTest, TextFromOtherProgramsIsPastedInTheCodePageAndCopiedAsUtf8) {
  Spit(Path("page.htm"), "<meta charset=koi8-r><p>\xF0\xD2\xC9\xD7\xC5\xD4</p>\n");
  ASSERT_TRUE(form->Documents().OpenFile(Path("page.htm")));
  EXPECT_EQ(BarText(), "KOI8-R");
  {
    wxClipboardLocker lock;
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("ёж €")));
  }
  CaretBefore("</p>");
  editor().Paste();
  EXPECT_NE(Shown().find("<p>Приветёж &#8364;</p>"), std::string::npos);
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("page.htm")), "<meta charset=koi8-r><p>\xF0\xD2\xC9\xD7\xC5\xD4\xA3\xD6 &#8364;</p>\n");

  editor().SelectAll();
  editor().Copy();
  EXPECT_EQ(rawclip::TakeText(), "<meta charset=koi8-r><p>Приветёж &#8364;</p>");

  // Between zelto windows: into a windows-1251 page the letters go as its bytes.
  Spit(Path("other.htm"), kPage1251);
  ASSERT_TRUE(form->Documents().OpenFile(Path("other.htm")));
  editor().SelectAll();
  editor().Paste();
  form->Documents().Save();
  EXPECT_EQ(Slurp(Path("other.htm")), "<meta charset=koi8-r><p>\xCF\xF0\xE8\xE2\xE5\xF2\xB8\xE6 &#8364;</p>\r\n");
  // Raw bytes from a page shown as bytes are taken as bytes of the page's code page.
  ASSERT_TRUE(rawclip::Put("\xD6\xC1\xD2"));  // "жар" in KOI8-R
  RunCommand("EncodingKoi8R");
  editor().SetSelStart(1);
  editor().Paste();
  EXPECT_EQ(Shown().substr(0, 6), "жар");
}

}  // namespace
