// The single-scan steps against the literal, slow ones: on random texts made
// to hit keyword edges, and on the Pascal and C++ sources the system installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "code/convert.h"
#include "tests/code/reference_steps.h"

namespace {

namespace fs = std::filesystem;
using code::Language;

// RandomText output goes in raw, so both versions also see lone CRs, NULs, unescaped markup and,
// when the count is 0, empty text. The fixed seed makes a failing round repeatable.
TEST(CodeReference, BoldKeywordsOnRandomTexts) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = reference::RandomText(rng, rng() % 40);
    for (Language language : {Language::kPascal, Language::kCpp}) {
      ASSERT_EQ(code::BoldKeywords(text, language), reference::BoldKeywords(text, code::KeywordsOf(language)))
          << "round " << round << " text [" << text << "]";
    }
  }
}

TEST(CodeReference, BoldKeywordsWithATestList) {
  // A list whose entries share beginnings and differ only in case elsewhere.
  const std::string_view list[] = {"ab", "abc", "a_b", "ABCD", "b2", "_"};
  // KeywordList is built from a pointer and a count here, so `list` has to stay in scope as long
  // as `keywords` is used.
  const code::KeywordList keywords{list, std::size(list)};
  std::mt19937 rng(7);
  const std::string pieces[] = {"a", "b", "c", "d", "_", "2", "A", "B", " ", ";", "\n", "<", "&"};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // The count is drawn once, in the loop's initialiser, giving 0 to 29 pieces; drawing it in the
    // condition would change the limit on every pass.
    for (std::size_t i = rng() % 30; i > 0; --i) text += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(code::BoldKeywords(text, keywords), reference::BoldKeywords(text, keywords)) << "text [" << text << "]";
  }
}

TEST(CodeReference, EveryStepAndTheWholeOnRandomEditorTexts) {
  std::mt19937 rng(99);
  for (int round = 0; round < 5000; ++round) {
    // The reference splits lines at LF only, so the text is normalised before the steps run. Each
    // step then gets this same text, not the output of the step before it; only ConvertCode chains
    // them.
    const std::string text = code::CodeText(reference::RandomText(rng, rng() % 40));
    ASSERT_EQ(code::EscapeCode(text), reference::EscapeCode(text));
    ASSERT_EQ(code::MarkLineBreaks(text), reference::MarkLineBreaks(text));
    ASSERT_EQ(code::IndentLeadingSpaces(text), reference::IndentLeadingSpaces(text));
    for (Language language : {Language::kNone, Language::kPascal, Language::kCpp})
      ASSERT_EQ(code::ConvertCode(text, language), reference::ConvertCode(text, language)) << "text [" << text << "]";
  }
}

TEST(CodeReference, CodeTextOnRandomBytes) {
  std::mt19937 rng(3);
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = reference::RandomText(rng, rng() % 30);
    ASSERT_EQ(code::CodeText(bytes), reference::CodeText(bytes)) << "bytes [" << bytes << "]";
  }
}

TEST(CodeReference, BigRandomText) {
  std::mt19937 rng(5);
  const std::string text = code::CodeText(reference::RandomText(rng, 60000));
  // Guards the premise of the test: 60000 pieces must really give a large text.
  ASSERT_GT(text.size(), 100000u);
  for (Language language : {Language::kPascal, Language::kCpp})
    EXPECT_EQ(code::ConvertCode(text, language), reference::ConvertCode(text, language));
}

// Source files below `root` with one of `extensions` (any name when empty),
// a spread of them up to about `budget` bytes in all, always the same ones.
std::vector<fs::path> SourcesUnder(const fs::path& root, const std::vector<std::string>& extensions,
                                   std::uintmax_t budget) {
  std::vector<fs::path> all;
  std::uintmax_t total = 0;
  std::error_code ec;
  // The error_code overloads keep an unreadable directory from throwing. `ec` is shared with the
  // checks in the body, but `continue` still runs increment, which sets it anew, so a failing file
  // is only skipped while a failing increment ends the walk.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::uintmax_t size = it->file_size(ec);
    if (ec || size == 0 || size > 200000) continue;
    const std::string ext = it->path().extension().string();
    if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    all.push_back(it->path());
    total += size;
  }
  // Directory order is unspecified; without sorting, the stride would pick different files on
  // different machines.
  std::sort(all.begin(), all.end());
  // Whole-number division: a total of 9000000 with a budget of 3000000 gives 3, so files 0, 3, 6
  // and so on are taken. A total of 5900000 gives 1 and takes them all. The inner max avoids
  // dividing by zero, the outer one a stride of 0 that would never end the loop.
  const std::size_t stride = std::max<std::uintmax_t>(1, total / std::max<std::uintmax_t>(budget, 1));
  std::vector<fs::path> picked;
  for (std::size_t i = 0; i < all.size(); i += stride) picked.push_back(all[i]);
  return picked;
}

// Binary mode keeps CRs for CodeText to handle. A file that can't be opened reads as an empty
// string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The skip and the ASSERT macros return from this function only, which is why it returns void and
// is the last thing its callers do.
void CheckRealSources(const fs::path& root, const std::vector<std::string>& extensions, Language language) {
  if (!fs::is_directory(root)) GTEST_SKIP() << root << " is not installed";
  const std::vector<fs::path> files = SourcesUnder(root, extensions, 3000000);
  ASSERT_FALSE(files.empty());
  std::size_t bolded = 0;
  for (const fs::path& file : files) {
    const std::string text = code::CodeText(ReadAll(file));
    const std::string escaped = code::EscapeCode(text);
    const std::string fast = code::BoldKeywords(escaped, language);
    ASSERT_EQ(fast, reference::BoldKeywords(escaped, code::KeywordsOf(language))) << file;
    // The one-pass whole against the steps, each of them checked on its own.
    ASSERT_EQ(code::ConvertCode(text, language), code::IndentLeadingSpaces(code::MarkLineBreaks(fast))) << file;
    // Each bolded word grows the text by "<b>" and "</b>", 3 + 4 = 7 bytes, so a growth of 14
    // counts as two words.
    bolded += (fast.size() - escaped.size()) / 7;
  }
  EXPECT_GT(bolded, files.size());  // the sources are full of keywords
}

TEST(CodeReference, FreePascalSources) {
  CheckRealSources("/usr/share/fpcsrc", {".pas", ".pp", ".inc", ".lpr"}, Language::kPascal);
}

// The extension list is empty because standard headers such as `vector` have none.
TEST(CodeReference, LibstdcxxHeaders) { CheckRealSources("/usr/include/c++/12", {}, Language::kCpp); }

}  // namespace
