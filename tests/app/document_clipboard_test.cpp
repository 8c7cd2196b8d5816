// Cut, copy and paste keep every byte: a format of our own carries the raw
// bytes, other programs get plain text, and pasted line ends become LF.
#include "platform/line_store.h"
#include "platform/raw_clipboard.h"

#include <algorithm>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "tests/app/document_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/column.h"
#include "tests/support/gui_wait.h"

namespace {

// The length is passed because a std::string built from a bare char pointer stops at the first
// NUL. `n` has to count embedded NULs and must not run past the literal: "a\0b" is 3.
std::string Bytes(const char* s, std::size_t n) { return std::string(s, n); }

// What the clipboard offers to other programs as text, in UTF-8.
std::string ClipboardText() {
  // X11 keeps a primary selection beside the clipboard; this makes sure the clipboard proper is
  // read.
  wxTheClipboard->UsePrimarySelection(false);
  if (!wxTheClipboard->Open()) return "<closed>";
  wxTextDataObject text;
  const bool got = wxTheClipboard->GetData(text);
  // Closed before the result is looked at, so that the clipboard is released whether or not there
  // was text.
  wxTheClipboard->Close();
  return got ? std::string(text.GetText().utf8_str()) : "<none>";
}

// Puts text on the clipboard the way another program would: text only.
void PutForeignText(const std::string& utf8) {
  wxTheClipboard->UsePrimarySelection(false);
  // A failed ASSERT in a helper leaves only the helper: the calling test is marked as failed but
  // runs on.
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
  wxTheClipboard->Close();
}

struct RawCase {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument type and prints the case's name in place of a dump of the
// struct's bytes.
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

std::string AllButCr() {
  std::string s = AllBytes();
  // CR has code 13, so its index is 13 as long as AllBytes() lists the bytes in order of value. It
  // is left out because a paste turns CR into LF, and the round trip could not give the same
  // bytes.
  s.erase(13, 1);
  return s;
}

// No case here holds a CR: the tests below expect exactly the copied bytes back, and pasting
// rewrites CR.
const RawCase kRaw[] = {
    {"windows_1251", "\xcf\xf0\xe8\xe2\xe5\xf2"},
    {"stray_byte_in_utf8", "\xd0\x9f\xff\xd0\xb8"},
    {"nul", Bytes("a\0b", 3)},
    {"only_nul", Bytes("\0", 1)},
    {"trailing_nul", Bytes("ab\0", 3)},
    {"byte_order_mark", "\xef\xbb\xbf"},
    {"lines", Bytes("\xff\n\0\n\xfe", 5)},
    {"all_bytes_but_cr", AllButCr()},
};

class RawClipboard : public DocumentFixture, public testing::WithParamInterface<RawCase> {};

TEST_P(RawClipboard, CopyAndPasteKeepEveryByte) {
  const std::string raw = GetParam().bytes;
  ed().Load("<x>" + raw + "</x>", true);
  // Offsets are 1-based and count bytes. "<x>" takes 1 to 3, so the raw bytes start at 4, and the
  // end lies just behind them: six bytes are selected by 4 and 10.
  ed().SetSelStart(4);
  ed().SetSelEnd(4 + raw.size());
  ed().Copy();
  EXPECT_EQ(Shown(), "<x>" + raw + "</x>");
  EXPECT_FALSE(ed().Modified());
  // The other half of the copy: the plain text offered beside the raw bytes, where NUL and bytes
  // that are not UTF-8 have been replaced.
  EXPECT_EQ(ClipboardText(), rawclip::PlainText(raw));

  ed().SetSelStart(Shown().size() + 1);
  ed().Paste();
  EXPECT_EQ(Shown(), "<x>" + raw + "</x>" + raw);
  EXPECT_EQ(ed().SelStart(), Shown().size() + 1);  // caret behind the pasted bytes
  ed().Undo();                                     // one step takes the whole paste back
  EXPECT_EQ(Shown(), "<x>" + raw + "</x>");
  EXPECT_FALSE(ed().Modified());
}

TEST_P(RawClipboard, CutAndPasteMoveEveryByte) {
  const std::string raw = GetParam().bytes;
  ed().Load("<x>" + raw + "</x>", true);
  ed().SetSelStart(4);
  ed().SetSelEnd(4 + raw.size());
  ed().Cut();
  EXPECT_EQ(Shown(), "<x></x>");
  ed().SetSelStart(1);
  ed().Paste();
  EXPECT_EQ(Shown(), raw + "<x></x>");
  // Cut and paste are separate undo steps: the first Undo takes back the paste, the second the
  // cut. Only then is the text as loaded, and unmodified again.
  ed().Undo();
  EXPECT_EQ(Shown(), "<x></x>");
  ed().Undo();
  EXPECT_EQ(Shown(), "<x>" + raw + "</x>");
  EXPECT_FALSE(ed().Modified());
}

TEST_P(RawClipboard, PastingOverASelectionReplacesIt) {
  const std::string raw = GetParam().bytes;
  rawclip::Put(raw);
  ed().Load("abc", true);
  // From 2 to 3 is just the "b", so "a" and "c" must survive around the pasted bytes.
  ed().SetSelStart(2);
  ed().SetSelEnd(3);
  ed().Paste();
  EXPECT_EQ(Shown(), "a" + linestore::ToLf(raw) + "c");
}

INSTANTIATE_TEST_SUITE_P(Bytes, RawClipboard, testing::ValuesIn(kRaw), CaseName());

using RawClipboardTest = DocumentFixture;

TEST_F(RawClipboardTest, NothingSelectedChangesNeitherClipboardNorText) {
  // A known value goes in first, so that a copy or cut of nothing that emptied or overwrote the
  // clipboard would show.
  ASSERT_TRUE(rawclip::Put("before"));
  ed().Load("some text", true);
  ed().SetSelStart(3);
  ed().Copy();
  ed().Cut();
  EXPECT_EQ(rawclip::TakeOwn(), std::optional<std::string>("before"));
  EXPECT_EQ(Shown(), "some text");
  EXPECT_FALSE(ed().Modified());
  EXPECT_FALSE(ed().CanUndo());
}

TEST_F(RawClipboardTest, TextFromOtherProgramsIsPastedWithLfLineEnds) {
  PutForeignText("one\r\ntwo\rthree\n\xd0\x9f");
  // No raw format is on offer after a foreign copy, so the paste below has to work from the plain
  // text.
  EXPECT_EQ(rawclip::TakeOwn(), std::nullopt);
  ed().Load("[]", true);
  ed().SetSelStart(2);
  ed().Paste();
  EXPECT_EQ(Shown(), "[one\ntwo\nthree\n\xd0\x9f]");
  ed().Undo();
  EXPECT_EQ(Shown(), "[]");
}

TEST_F(RawClipboardTest, OwnBytesArePastedWithLfLineEnds) {
  // Seven bytes become six: CR LF shrinks to one LF and the lone CR becomes an LF, while 0xFF and
  // NUL pass through as they are.
  ASSERT_TRUE(rawclip::Put(Bytes("a\r\n\xff\r\0\n", 7)));
  ed().Load("", false);
  ed().Paste();
  EXPECT_EQ(Shown(), Bytes("a\n\xff\n\0\n", 6));
}

TEST_F(RawClipboardTest, TheControlsOwnKeysKeepEveryByte) {
  const std::string raw = Bytes("\xcf\0\xff", 3);
  ed().Load("<" + raw + ">", true);
  // The simulated keys go to whatever window has the focus, so the control must have it before the
  // first one is sent.
  ASSERT_TRUE(FocusForKeys(frame_->control(), wxPoint(50, 50)));
  wxUIActionSimulator sim;
  ed().SetSelStart(2);
  ed().SetSelEnd(5);

  sim.Char('x', wxMOD_CONTROL);
  // Keys arrive through the event loop, so each result is waited for before the next step moves
  // the caret.
  ASSERT_TRUE(WaitFor([&] { return Shown() == "<>"; })) << Shown();
  ed().SetSelStart(2);
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([&] { return Shown() == "<" + raw + ">"; }));
  ed().SetSelStart(1);
  sim.Char(WXK_INSERT, wxMOD_SHIFT);
  ASSERT_TRUE(WaitFor([&] { return Shown() == raw + "<" + raw + ">"; }));

  ed().SetSelStart(1);
  ed().SetSelEnd(2);
  sim.Char('c', wxMOD_CONTROL);
  // Copying leaves the text alone, so the clipboard is what the wait has to watch.
  ASSERT_TRUE(WaitFor([&] { return rawclip::TakeOwn() == std::optional<std::string>(raw.substr(0, 1)); }));
  EXPECT_EQ(Shown(), raw + "<" + raw + ">");
}

TEST_F(RawClipboardTest, AnotherProgramGetsPlainText) {
  wxArrayString found;
  // Any exit code but 0 means that the shell did not find xclip, and the test is skipped, not
  // failed.
  if (wxExecute("sh -c 'command -v xclip'", found, wxEXEC_SYNC) != 0) GTEST_SKIP() << "xclip is not installed";
  ed().Load(Bytes("\xcf<\0>\xd0\x9f", 6), true);
  ed().SelectAll();
  ed().Copy();
  // A synchronous run keeps our event loop going, so that we can answer xclip.
  wxArrayString output;
  ASSERT_EQ(wxExecute("xclip -o -selection clipboard -t UTF8_STRING", output, wxEXEC_SYNC), 0);
  // The copied text has no line end, so all of it comes back as one line.
  ASSERT_EQ(output.size(), 1u);
  // 0xCF would start a two-byte letter, but "<" cannot continue it, so it becomes U+FFFD, as does
  // the NUL. The valid pair at the end stays.
  EXPECT_EQ(std::string(output[0].utf8_str()), "\xef\xbf\xbd<\xef\xbf\xbd>\xd0\x9f");
}

TEST_F(RawClipboardTest, AColumnIsCutAsAColumn) {
  ed().Load("abcd\nefgh\nijkl", true);
  // Columns 2 and 3 of the first two lines.
  frame_->control()->SetRectangularSelectionAnchor(1);
  frame_->control()->SetRectangularSelectionCaret(8);
  ASSERT_TRUE(frame_->control()->SelectionIsRectangle());
  ed().Cut();
  EXPECT_EQ(Shown(), "ad\neh\nijkl");
  ed().Undo();
  EXPECT_EQ(Shown(), "abcd\nefgh\nijkl");
}

// Pasting over a column: a text of one line goes into every line of it, a
// text of several lines one line into each line from the column's top-left
// corner down; nothing outside the column changes, and one Undo takes it back.
struct ColumnPasteCase {
  const char* name;
  std::string lines;
  // Line and column, both from 1, in either order. The right column is not part of the selection:
  // {1, 2} to {3, 4} covers columns 2 and 3 of three lines.
  Corner anchor, caret;
  std::string clipboard;
  bool ours;  // copied in zelto (raw bytes) or put there by another program
  std::string expected;
  bool stays_on_its_lines;  // no line added, each keeps what lies outside the column
};

void PrintTo(const ColumnPasteCase& c, std::ostream* os) { *os << c.name; }

const std::string kLines(kColumnLines);

// A line end closing the clipboard text adds no further line: "1\r\n2\r" fills two lines, and the
// third just loses its part of the column. Lines beyond the column go into the lines below,
// replacing nothing there, or into new ones. Short lines are filled with spaces: "g" pasted into
// at column 3 becomes "g 2".
const ColumnPasteCase kColumnPastes[] = {
    {"one_line_into_every_line", kLines, {1, 2}, {3, 4}, "<br/>", true, "a<br/>def\ng<br/>jkl\nm<br/>pqr", true},
    {"raw_bytes_into_every_line",
     kLines,
     {1, 2},
     {3, 4},
     Bytes("\xff\0", 2),
     true,
     Bytes("a\xff\0def\ng\xff\0jkl\nm\xff\0pqr", 20),
     true},
    {"one_line_into_a_column_without_width",
     kLines,
     {1, 2},
     {3, 2},
     "&nbsp;",
     true,
     "a&nbsp;bcdef\ng&nbsp;hijkl\nm&nbsp;nopqr",
     true},
    {"one_line_of_another_program",
     kLines,
     {3, 4},
     {1, 2},
     "&nbsp;",
     false,
     "a&nbsp;def\ng&nbsp;jkl\nm&nbsp;pqr",
     true},
    {"a_line_into_each_line", kLines, {1, 2}, {3, 4}, "1\n2\n3", true, "a1def\ng2jkl\nm3pqr", true},
    {"line_ends_of_any_kind_and_a_last_one", kLines, {1, 2}, {3, 4}, "1\r\n2\r", true, "a1def\ng2jkl\nmpqr", true},
    {"several_lines_of_another_program", kLines, {1, 2}, {3, 4}, "x\ny\nz\n", false, "axdef\ngyjkl\nmzpqr", true},
    {"more_lines_than_the_column", kLines, {1, 2}, {2, 4}, "1\n2\n3", true, "a1def\ng2jkl\nm3nopqr", false},
    {"lines_past_the_last", kLines, {2, 2}, {3, 4}, "1\n2\n3", true, "abcdef\ng1jkl\nm2pqr\n 3", false},
    {"short_line_filled_up_to_the_column",
     "abcdef\ng\nmnopqr",
     {1, 3},
     {3, 5},
     "1\n2\n3",
     true,
     "ab1ef\ng 2\nmn3qr",
     false},
};

class ColumnPaste : public DocumentFixture, public testing::WithParamInterface<ColumnPasteCase> {};

TEST_P(ColumnPaste, ChangesOnlyTheColumnAsOneUndoStep) {
  const ColumnPasteCase& c = GetParam();
  if (c.ours) ASSERT_TRUE(rawclip::Put(c.clipboard));
  else PutForeignText(c.clipboard);
  ed().Load(c.lines, true);
  // Selected after loading, since the corners refer to the lines of the loaded text.
  SelectColumn(ed(), c.anchor, c.caret);
  ed().Paste();
  EXPECT_EQ(Shown(), c.expected);
  if (c.stays_on_its_lines) {
    // The last column is given inclusively, hence the 1 taken off: corners at 2 and 4 mean columns
    // 2 to 3. A column without width, 2 and 2, gives the empty range 2 to 1.
    EXPECT_TRUE(KeptOutsideColumn(c.lines, Shown(), std::min(c.anchor.column, c.caret.column),
                                  std::max(c.anchor.column, c.caret.column) - 1));
  }
  ed().Undo();
  EXPECT_EQ(Shown(), c.lines);
  EXPECT_FALSE(ed().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnPaste, testing::ValuesIn(kColumnPastes), CaseName());

// A column copied in zelto goes into another column as a column.
TEST_F(RawClipboardTest, AColumnIsCopiedIntoAColumn) {
  StartWithColumn(ed());
  ed().Copy();
  // Both corners are at column 6, so nothing is replaced: the copied "bc", "hi" and "no" go in
  // before the last letter of each line.
  SelectColumn(ed(), {1, 6}, {3, 6});
  ed().Paste();
  EXPECT_EQ(Shown(), "abcdebcf\nghijkhil\nmnopqnor");
  EXPECT_EQ(ed().SelStart(), 6u);  // the caret at the column's top-left corner
  ed().Undo();
  EXPECT_EQ(Shown(), kColumnLines);
}

// Several separate ranges each get the whole text.
TEST_F(RawClipboardTest, SeveralRangesGetTheTextEach) {
  // Two lines for two ranges: unlike in a column, the lines are not dealt out one to each range.
  ASSERT_TRUE(rawclip::Put("1\n2"));
  ed().Load("one two three", true);
  frame_->control()->SetSelection(0, 3);
  // The caret comes first, then the anchor: 8 to 13 is "three", and 0 to 3 above is "one".
  frame_->control()->AddSelection(13, 8);
  ed().Paste();
  EXPECT_EQ(Shown(), "1\n2 two 1\n2");
  ed().Undo();
  EXPECT_EQ(Shown(), "one two three");
}

struct TextCase {
  const char* name;
  std::string in;
  std::string out;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PlainTextFor : public testing::TestWithParam<TextCase> {};

// Tests the conversion alone, without an editor or the clipboard.
TEST_P(PlainTextFor, OtherProgramsGetValidUtf8) { EXPECT_EQ(rawclip::PlainText(GetParam().in), GetParam().out); }

const std::string R = "\xef\xbf\xbd";  // U+FFFD

// Each byte that is not part of a valid character gives its own U+FFFD: the cut-short "\xe2\x82"
// becomes two, the surrogate three. Decoding goes on right behind the bad bytes, so the "z" after
// them is kept. U+10FFFF is the last code point let through.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PlainTextFor,
    testing::Values(TextCase{"ascii", "<p>a&b</p>\n", "<p>a&b</p>\n"},
                    TextCase{"cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8", "\xd0\x9f\xd1\x80\xd0\xb8"},
                    TextCase{"four_bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
                    TextCase{"largest", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
                    TextCase{"nul", Bytes("a\0b", 3), "a" + R + "b"}, TextCase{"windows_1251", "\xcf\xf0", R + R},
                    TextCase{"overlong", "\xc0\x80", R + R}, TextCase{"surrogate", "\xed\xa0\x80", R + R + R},
                    TextCase{"past_u10ffff", "\xf4\x90\x80\x80", R + R + R + R},
                    TextCase{"cut_short", "a\xd0", "a" + R}, TextCase{"cut_short_three", "\xe2\x82z", R + R + "z"},
                    TextCase{"lone_continuation", "\x80z", R + "z"}),
    CaseName());

}  // namespace
