// Files in, bytes out, through a real editor: every byte passes unchanged and
// only line ends are read and written.
#include "app/document_file.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <unistd.h>

#include "encoding/encoding.h"
#include "tests/app/document_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/child.h"
#include "tests/support/resident.h"
#include "tests/support/word_processor_pages.h"

namespace {

struct FileCase {
  const char* name;
  std::string in;     // the file read
  std::string shown;  // what the editor then holds, lines joined by LF
  std::string out;    // what Save writes back
};

std::string Bytes(const char* s, std::size_t n) { return std::string(s, n); }

// Every byte value but the two line-end bytes, on three lines each ended by
// `eol`; an empty `eol` gives the lines as the editor holds them.
std::string AllBytesOnCrlfLines(const std::string& eol) {
  const std::string all = AllBytes();
  const std::string between = eol.empty() ? "\n" : eol;
  return all.substr(0, 10) + between + all.substr(11, 2) + between + all.substr(14) + eol;
}

std::string AllBytesShown() {
  std::string s = AllBytes();
  s[13] = '\n';  // a lone CR ends a line
  return s;
}

const FileCase kFiles[] = {
    {"lf", "a\nb\n", "a\nb", "a\nb\n"},
    {"crlf", "a\r\nb\r\n", "a\nb", "a\r\nb\r\n"},
    {"mixed_is_written_crlf", "a\nb\r\nc\n", "a\nb\nc", "a\r\nb\r\nc\r\n"},
    {"lone_cr_is_written_lf", "a\rb\r", "a\nb", "a\nb\n"},
    {"lone_cr_beside_crlf", "a\rb\r\n", "a\nb", "a\r\nb\r\n"},
    {"no_final_line_end", "a\nlast", "a\nlast", "a\nlast\n"},
    {"no_final_line_end_crlf", "a\r\nlast", "a\nlast", "a\r\nlast\r\n"},
    {"empty_file", "", "", ""},
    {"one_empty_line", "\n", "", "\n"},
    {"one_empty_crlf_line", "\r\n", "", "\r\n"},
    {"empty_lines", "\n\n\n", "\n\n", "\n\n\n"},
    // Two words are enough to be read as windows-1251.
    {"windows_1251_crlf", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n<p>\xec\xe8\xf0</p>\r\n", "Привет\n<p>мир</p>",
     "\xcf\xf0\xe8\xe2\xe5\xf2\r\n<p>\xec\xe8\xf0</p>\r\n"},
    {"stray_bytes_in_utf8", "\xd0\x9f\xd1\n\xff\xfe\xc0\x80\n", "\xd0\x9f\xd1\n\xff\xfe\xc0\x80",
     "\xd0\x9f\xd1\n\xff\xfe\xc0\x80\n"},
    {"nul", Bytes("\0a\0\nb\0\n", 7), Bytes("\0a\0\nb\0", 6), Bytes("\0a\0\nb\0\n", 7)},
    {"only_nul", Bytes("\0", 1), Bytes("\0", 1), Bytes("\0\n", 2)},
    {"byte_order_mark", "\xef\xbb\xbf<html>\r\n", "\xef\xbb\xbf<html>", "\xef\xbb\xbf<html>\r\n"},
    {"all_byte_values", AllBytes(), AllBytesShown(), AllBytesShown() + "\n"},
    {"all_byte_values_crlf", AllBytesOnCrlfLines("\r\n"), AllBytesOnCrlfLines(""), AllBytesOnCrlfLines("\r\n")},
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DocumentFiles : public DocumentFixture, public testing::WithParamInterface<FileCase> {};

TEST_P(DocumentFiles, ReadShowsTheLinesAndWriteGivesTheBytes) {
  const FileCase& c = GetParam();
  Spit(Path("in"), c.in);
  DocumentFile file(ed());
  std::string error;
  ASSERT_TRUE(file.Read(Path("in"), &error)) << error;
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_FALSE(ed().Modified());
  ASSERT_TRUE(file.Write(Path("out"), &error)) << error;
  EXPECT_EQ(Slurp(Path("out")), c.out);
  // Written again over itself, the file stays as it is.
  ASSERT_TRUE(file.Read(Path("out"), &error)) << error;
  ASSERT_TRUE(file.Write(Path("out"), &error)) << error;
  EXPECT_EQ(Slurp(Path("out")), c.out);
}

// Where the edits go: at the first byte that is not printable ASCII, else mid-text.
std::size_t EditPoint(const std::string& shown) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(shown[i]);
    if (b < 0x20 || b >= 0x7f) return i + 1;
  }
  return shown.size() / 2 + 1;
}

TEST_P(DocumentFiles, EditsAroundRawBytesLeaveThemAsTheyWere) {
  const FileCase& c = GetParam();
  // An edited document is never without lines again, so an empty one would save as one empty line.
  if (c.shown.empty()) GTEST_SKIP() << "no bytes to edit around";
  Spit(Path("in"), c.in);
  DocumentFile file(ed());
  std::string error;
  ASSERT_TRUE(file.Read(Path("in"), &error)) << error;
  const std::size_t at = EditPoint(c.shown);

  // An edit, and another that takes it out again.
  ed().SetSelStart(at);
  ed().SetSelText("<b>\xd0\xaf</b>");
  ed().SetSelStart(at);
  ed().SetSelEnd(at + 9);
  ed().SetSelText("");
  EXPECT_EQ(Shown(), c.shown);
  // A cut and a paste back of the bytes around the edit point.
  const std::size_t from = at > 1 ? at - 1 : 1;
  const std::size_t to = std::min(at + 2, c.shown.size() + 1);
  ed().SetSelStart(from);
  ed().SetSelEnd(to);
  ed().Cut();
  EXPECT_EQ(Shown().size(), c.shown.size() - (to - from));
  ed().Paste();
  EXPECT_EQ(Shown(), c.shown);
  // An edit taken back with Undo.
  ed().SetSelStart(at);
  ed().SetSelText(std::string("\0\xff", 2));
  ed().Undo();
  EXPECT_EQ(Shown(), c.shown);

  ASSERT_TRUE(file.Write(Path("out"), &error)) << error;
  EXPECT_EQ(Slurp(Path("out")), c.out);
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentFiles, testing::ValuesIn(kFiles), CaseName());

using DocumentFileTest = DocumentFixture;

TEST_F(DocumentFileTest, FilesWithLikeLineEndsComeBackByteForByte) {
  std::mt19937 random(20261214);
  DocumentFile file(ed());
  for (int round = 0; round < 200; ++round) {
    const std::string eol = round % 2 ? "\r\n" : "\n";
    std::string in;
    const int lines = static_cast<int>(random() % 12);
    for (int l = 0; l < lines; ++l) {
      const int length = static_cast<int>(random() % 30);
      for (int i = 0; i < length; ++i) {
        char b = static_cast<char>(random() % 256);
        if (b == '\n' || b == '\r') b = '\0';
        in.push_back(b);
      }
      in += eol;
    }
    Spit(Path("in"), in);
    std::string error;
    ASSERT_TRUE(file.Read(Path("in"), &error)) << error;
    ASSERT_TRUE(file.Write(Path("out"), &error)) << error;
    ASSERT_EQ(Slurp(Path("out")), in) << "round " << round;
  }
}

TEST_F(DocumentFileTest, TheLastFileReadDecidesTheLineEnd) {
  DocumentFile file(ed());
  std::string error;
  // Before any file is read: LF.
  ed().SetText("a\nb\n");
  ASSERT_TRUE(file.Write(Path("out"), &error));
  EXPECT_EQ(Slurp(Path("out")), "a\nb\n");
  EXPECT_FALSE(file.Crlf());

  Spit(Path("crlf"), "x\r\n");
  ASSERT_TRUE(file.Read(Path("crlf"), &error));
  EXPECT_TRUE(file.Crlf());
  // A new text keeps the record.
  ed().ClearAll();
  ed().SetText("c\nd\n");
  ASSERT_TRUE(file.Write(Path("out"), &error));
  EXPECT_EQ(Slurp(Path("out")), "c\r\nd\r\n");

  Spit(Path("lf"), "y\n");
  ASSERT_TRUE(file.Read(Path("lf"), &error));
  EXPECT_FALSE(file.Crlf());
  ASSERT_TRUE(file.Write(Path("out"), &error));
  EXPECT_EQ(Slurp(Path("out")), "y\n");
}

TEST_F(DocumentFileTest, ReadOverUnsavedChangesIsOneUndoStep) {
  ed().SetText("mine\n");
  ASSERT_TRUE(ed().Modified());
  Spit(Path("theirs"), "theirs\r\n");
  DocumentFile file(ed());
  std::string error;
  ASSERT_TRUE(file.Read(Path("theirs"), &error));
  EXPECT_EQ(Shown(), "theirs");
  EXPECT_FALSE(ed().Modified());
  ed().Undo();
  EXPECT_EQ(Shown(), "mine");
  EXPECT_TRUE(ed().Modified());
  ed().Redo();
  EXPECT_EQ(Shown(), "theirs");
  EXPECT_FALSE(ed().Modified());
}

// A save killed before its rename left its file beside the page; opening
// the page clears it away, as the next save would.
TEST_F(DocumentFileTest, OpeningAPageClearsAwayWhatAKilledSaveLeftBesideIt) {
  Spit(Path("page.htm"), "page\n");
  // Made by a process that no longer runs: this number, but another start.
  const std::string leftover = Path(".page.htm.zelto-" + std::to_string(::getpid()) + "-1-7");
  Spit(leftover, "new");
  DocumentFile file(ed());
  std::string error;
  ASSERT_TRUE(file.Read(Path("page.htm"), &error));
  EXPECT_EQ(Shown(), "page");
  EXPECT_FALSE(Exists(leftover));
}

TEST_F(DocumentFileTest, AFileThatCannotBeReadChangesNothing) {
  DocumentFile file(ed());
  std::string error;
  Spit(Path("crlf"), "x\r\n");
  ASSERT_TRUE(file.Read(Path("crlf"), &error));
  ed().SetText("mine\n");
  for (const std::string& path : {Path("missing"), dir_}) {
    EXPECT_FALSE(file.Read(path, &error));
    EXPECT_EQ(error, "Unable to open file \"" + path + "\"");
    EXPECT_EQ(Shown(), "mine");
    EXPECT_TRUE(ed().Modified());
    EXPECT_TRUE(file.Crlf());
  }
}

TEST_F(DocumentFileTest, AFileTooBigForTheMemoryLeftIsAMessageAndTheTextStays) {
  if (!testchild::kMemoryLimitWorks) GTEST_SKIP() << "the address sanitizer does not run under a memory limit";
  // Each file runs out of the memory it is given, in a child process, at
  // another step: splitting it into lines, the control's room for the text and
  // its colours, the control's undo copy, or the control's index of lines (a
  // few numbers for each of very many short lines). Bigger than the heap's
  // reserves, which the limit does not reach.
  constexpr std::size_t kSize = 80 << 20;
  const std::string long_line = std::string(63, 'x') + "\n";
  struct Case {
    const char* name;
    std::string line;
    std::size_t room;
    bool unsaved;
  } const cases[] = {
      {"no room to split", long_line, kSize * 3 / 2, false},
      {"no room for the text", long_line, kSize * 5 / 2, false},
      {"no room for the text over unsaved text", long_line, kSize * 5 / 2, true},
      {"no room to undo", long_line, kSize * 7 / 2, true},
      {"no room for the lines", "abc\n", kSize * 7 / 2, false},
      {"no room for the lines over unsaved text", "abc\n", kSize * 7 / 2, true},
  };
  DocumentFile file(ed());
  Spit(Path("saved"), "saved\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Written a little at a time: a big block freed here would stay in the
      // heap and give the child more room than it is meant to have.
      std::string chunk;
      while (chunk.size() < 65536) chunk += c.line;
      std::ofstream out(Path("big"), std::ios::binary);
      for (std::size_t written = 0; written < kSize; written += chunk.size()) out << chunk;
    }
    std::string error;
    ASSERT_TRUE(file.Read(Path("saved"), &error)) << error;
    if (c.unsaved) ed().SetText("mine\n");
    const testchild::Outcome outcome = testchild::Run([&] {
      if (!testchild::LimitMemoryGrowth(c.room)) return std::string("no limit set");
      std::string answer = file.Read(Path("big"), &error) ? "read" : error;
      answer += "|" + Shown() + (ed().Modified() ? "|modified" : "|unmodified") + (file.Crlf() ? "|crlf" : "|lf");
      // The control still takes edits.
      ed().SetText("after\n");
      return answer + "|" + Shown();
    });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "Not enough memory to open file \"" + Path("big") + "\"|" +
                                  (c.unsaved ? "mine|modified" : "saved|unmodified") + "|crlf|after");
  }
}

TEST_F(DocumentFileTest, ABigFileIsNotHeldTwiceWhileItGoesIntoTheEditor) {
  constexpr std::size_t kSize = 32u << 20;
  const std::string line = "<p>" + std::string(90, 'a') + "</p>\n";
  {
    std::string chunk;
    while (chunk.size() < 65536) chunk += line;
    std::ofstream out(Path("big"), std::ios::binary);
    for (std::size_t written = 0; written < kSize; written += chunk.size()) out << chunk;
  }
  DocumentFile file(ed());
  if (!resident::ResetPeak()) GTEST_SKIP() << "the kernel keeps the peak of resident memory";
  std::string error;
  ASSERT_TRUE(file.Read(Path("big"), &error)) << error;
  // The control's text and its colours stay; the file read is gone again.
  EXPECT_LT(resident::Peak(), resident::Now() + kSize / 2);
  EXPECT_EQ(ed().LineText(1), line.substr(0, line.size() - 1));
  ASSERT_TRUE(file.Write(Path("out"), &error)) << error;
  EXPECT_EQ(Slurp(Path("out")), Slurp(Path("big")));
}

TEST_F(DocumentFileTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
  DocumentFile file(ed());
  ed().SetText("mine\n");
  std::string error;
  EXPECT_FALSE(file.Write(Path("missing/a.htm"), &error));
  EXPECT_EQ(error, "Unable to create file \"" + Path("missing/a.htm") + "\"");
  EXPECT_FALSE(file.Write(dir_, &error));
  EXPECT_EQ(error, "Unable to create file \"" + dir_ + "\"");
  EXPECT_TRUE(ed().Modified());
}

TEST_F(DocumentFileTest, WritingLeavesTheModifiedFlag) {
  DocumentFile file(ed());
  ed().SetText("mine\n");
  std::string error;
  ASSERT_TRUE(file.Write(Path("a"), &error));
  EXPECT_TRUE(ed().Modified());
}

}  // namespace

namespace {

// The word processors' pages through Read and Write: each read in its
// encoding and written back byte for byte, also after an edit and its undo.
class EncodedFiles : public DocumentFixture, public testing::WithParamInterface<WordProcessorPage> {};

TEST_P(EncodedFiles, AreReadInTheirEncodingAndWrittenBackByteForByte) {
  const std::string original = Slurp(PathOf(GetParam()));
  ASSERT_FALSE(original.empty());
  Spit(Path("page.htm"), original);
  DocumentFile file(ed());
  std::string error;
  ASSERT_TRUE(file.Read(Path("page.htm"), &error)) << error;
  EXPECT_EQ(encoding::Name(file.Encoding()), std::string(GetParam().encoding));
  // Shown as text: valid UTF-8, with its Russian letters.
  if (encoding::IsCodePage(file.Encoding())) {
    EXPECT_TRUE(encoding::IsValidUtf8(Shown()));
    EXPECT_NE(Shown().find("ст"), std::string::npos);
  }
  ed().SetSelStart(1);
  ed().SetSelText("ё€😀");
  ed().Undo();
  ASSERT_TRUE(file.Write(Path("saved.htm"), &error)) << error;
  // As every file, the last line is written with its line end.
  const std::string expected = original.back() == '\n' ? original : original + "\n";
  EXPECT_TRUE(Slurp(Path("saved.htm")) == expected);
}

INSTANTIATE_TEST_SUITE_P(WordProcessors, EncodedFiles, testing::ValuesIn(kWordProcessorPages), CaseName());

}  // namespace
