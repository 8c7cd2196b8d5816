// The table dialog's memo over a real control.
#include "platform/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/stc/stc.h>

#include "tests/support/editor_frame.h"

namespace {

using EditorTest = WithEditorFrame<>;

// The table dialog's memo: no line that is slow to draw or wrap reaches the
// control whole, and what is read back is the text as it was loaded.
class MemoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ed().ShowAsMemo();
  }
  // The lines as the control holds them.
  std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    wxStyledTextCtrl* c = frame_->control();
    for (int line = 0; line < c->GetLineCount(); ++line) {
      const int from = c->PositionFromLine(line), to = c->GetLineEndPosition(line);
      lines.emplace_back(c->GetTextRangeRaw(from, to).data(), static_cast<std::size_t>(to - from));
    }
    return lines;
  }
};

// Cyrillic words (two bytes a letter) with spaces, `bytes` long or a little more.
std::string Words(std::size_t bytes) {
  std::string words;
  while (words.size() < bytes) words += "ячейка таблицы ";
  return words;
}

TEST_F(MemoTest, LongLinesAreShownInPiecesAndReadBackWhole) {
  const std::size_t longest = Editor::kLongestShownLine;
  std::string euros;  // no space to break at: three bytes a character
  while (euros.size() < 3 * longest) euros += "\xE2\x82\xAC";
  const std::string text = "<td>" + Words(5 * longest) + "</td>\r\nshort\n" + euros + "\rtail";
  ed().Load(text, true);
  EXPECT_TRUE(ed().Content() == text);
  EXPECT_TRUE(ed().Text() == text + "\n");

  const std::vector<std::string> shown = Shown();
  EXPECT_GT(shown.size(), 10u);
  for (const std::string& line : shown) EXPECT_LE(line.size(), longest);
  // Broken behind a space where there is one, else between two characters.
  EXPECT_EQ(shown[0].back(), ' ');
  EXPECT_EQ(shown[1].back(), ' ');
  for (const std::string& line : shown) {
    if (line.rfind("\xE2", 0) == 0) {
      EXPECT_EQ(line.size() % 3, 0u);
    }
  }

  // A selection across a break holds the bytes on both sides of it, and no more.
  const std::size_t piece = shown[0].size();
  ed().SetSelStart(piece - 4);
  ed().SetSelEnd(piece + 1 + 6);
  EXPECT_EQ(ed().SelText(), text.substr(piece - 5, 10));
  ed().SelectAll();
  EXPECT_TRUE(ed().SelText() == text);
}

TEST_F(MemoTest, ATextShownInPiecesIsReadOnlyUntilTheNextLoad) {
  const std::string text = Words(2 * Editor::kLongestShownLine);
  ed().Load(text, true);
  ed().SetSelText("x");
  ed().ClearAll();
  ed().SetText("y\n");
  EXPECT_TRUE(ed().Content() == text);
  EXPECT_FALSE(ed().Modified());

  ed().Load("short", true);
  ed().SetSelText("x");
  EXPECT_EQ(ed().Content(), "xshort");
}

TEST_F(MemoTest, LinesUpToTheLimitAreLeftWhole) {
  // Lines end at CR as well: these are short lines, however long the stretch
  // between two LF.
  std::string text;
  for (int i = 0; i < 10; ++i) text += std::string(1000, 'a') + "\r";
  text += "\n" + std::string(Editor::kLongestShownLine, 'b');
  ed().Load(text, true);
  EXPECT_EQ(Shown().size(), 11u);  // the last CR and the LF end one line
  EXPECT_EQ(Shown().back().size(), Editor::kLongestShownLine);
  ed().SetSelText("x");
  EXPECT_TRUE(ed().Content() == "x" + text);
}

TEST_F(MemoTest, WrapsAtWordsUpToALimitThenScrollsSideways) {
  wxStyledTextCtrl* c = frame_->control();
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  EXPECT_FALSE(c->GetUseHorizontalScrollBar());
  std::string lines;
  while (lines.size() <= Editor::kLargestWrappedText) lines += std::string(99, 'a') + "\n";
  ed().Load(lines, true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_NONE);
  EXPECT_TRUE(c->GetUseHorizontalScrollBar());
  ed().Load("short", true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  // Text typed or pasted past the limit turns wrapping off too.
  ed().Load(lines.substr(0, Editor::kLargestWrappedText - 10), true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  ed().SetSelText(std::string(20, 'x'));
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_NONE);
}

}  // namespace
