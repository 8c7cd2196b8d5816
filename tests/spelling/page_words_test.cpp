// Which words of a page a reader sees, and where they stand in its bytes.
#include "spelling/page_words.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using spelling::Context;
using spelling::ReaderWords;

// The words' texts joined by '|'.
std::string Joined(const std::vector<spelling::Word>& words) {
  std::string joined;
  for (const spelling::Word& w : words) joined += (joined.empty() ? "" : "|") + w.text;
  return joined;
}

std::string WordsOf(const std::string& page) { return Joined(ReaderWords(page, 0, page.size())); }

struct Case {
  const char* page;
  const char* words;
};

class PageWordsTest : public testing::TestWithParam<Case> {};

TEST_P(PageWordsTest, FindsTheWordsAReaderSees) { EXPECT_EQ(WordsOf(GetParam().page), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Rules, PageWordsTest,
    testing::Values(
        // Text between tags; tag and attribute names and other values never.
        Case{"<p>Привет, мир!</p>", "Привет|мир"},
        Case{"<div class=\"main-menu\" id=\"menu\" data-x='слово'>текст</div>", "текст"},
        Case{"<a href=\"page.html\" title=\"Сайт автора\">ссылка</a>", "Сайт|автора|ссылка"},
        Case{"<img src=\"cat.jpg\" ALT='Кошка на окне'>", "Кошка|на|окне"},
        Case{"<input placeholder=Введите type=text>", "Введите"}, Case{"<p title=\"верх\">низ</p>", "верх|низ"},
        Case{"</p title=\"закрывающий\">", ""},
        // Comments, script and style.
        Case{"до <!-- скрытый текст --> после", "до|после"},
        Case{"<script>var слово = 'строка';</script>после", "после"},
        Case{"<STYLE type=\"text/css\">p { color: red }</STYLE>текст", "текст"},
        Case{"<script src=\"a.js\"></script><p>видно</p>", "видно"},
        Case{"<!DOCTYPE html><html lang=\"ru\">дом</html>", "дом"},
        // Entities.
        Case{"слово&nbsp;другое &amp; третье&mdash;четвёртое", "слово|другое|третье|четвёртое"},
        Case{"caf&eacute; au lait", "au|lait"}, Case{"при&shy;мер", "пример"},
        Case{"don&rsquo;t &#1087;&#1088;&#1080;мер", "don't|пример"}, Case{"a &lt; b &gt; c", ""},
        // Addresses, e-mail, numbers and words with digits.
        Case{"см. http://example.com/путь и www.example.ru/страница", "см"},
        Case{"пишите на user@example.com сегодня", "пишите|на|сегодня"},
        Case{"файл index.html и сайт example.com", "файл|сайт"}, Case{"в 2024 году 5-й раз h2o 3D", "году|раз"},
        // Russian and English together, ё, hyphens, apostrophes, stress marks.
        Case{"Это test слово", "Это|test|слово"}, Case{"ёлка, еж и Ёж", "ёлка|еж|Ёж"},
        Case{"как-то по-русски -тире- don't ’quoted’", "как-то|по-русски|тире|don't|quoted"},
        Case{"приме\xCC\x81р", "пример"},
        // A tag inside a word: one word when the tag does not break the line.
        Case{"при<b>мер</b> и <i>при</i>мер", "пример|пример"}, Case{"при<span class=\"x\">мер</span>", "пример"},
        Case{"при<br>мер при<p>мер при</td><td>мер", "при|мер|при|мер|при|мер"}, Case{"при<!-- x -->мер", "пример"},
        // Single letters and what is not UTF-8.
        Case{"я и a I", ""}, Case{"сло\xFFво", "сло|во"}));

TEST(PageWordsPieces, AWordSplitByATagIsTwoPiecesOfThePage) {
  const std::string page = "при<b>мер</b>";
  const std::vector<spelling::Word> words = ReaderWords(page, 0, page.size());
  ASSERT_EQ(words.size(), 1u);
  using Pieces = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(words[0].pieces, (Pieces{{0, 6}, {9, 15}}));
}

TEST(PageWordsPieces, AnEntityIsPartOfTheWordsPiece) {
  const std::string page = "x при&shy;мер";
  const std::vector<spelling::Word> words = ReaderWords(page, 0, page.size());
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].From(), 2u);
  EXPECT_EQ(words[0].To(), page.size());
}

// A stretch of a page: where the scan starts, in which context, and where it ends.
struct StretchCase {
  const char* page;
  std::size_t from, to;
  Context at;
  const char* words;
};

class PageStretchTest : public testing::TestWithParam<StretchCase> {};

TEST_P(PageStretchTest, ReadsTheStretchOnly) {
  const StretchCase& c = GetParam();
  EXPECT_EQ(Joined(ReaderWords(c.page, c.from, c.to, c.at)), c.words);
}

INSTANTIATE_TEST_SUITE_P(Stretches, PageStretchTest,
                         testing::Values(
                             // A word cut by the start is left out; one cut by the end is read whole.
                             StretchCase{"слово другое", 2, 100, Context::kText, "другое"},
                             StretchCase{"первое второе третье", 0, 3, Context::kText, "первое"},
                             StretchCase{"пер<b>вое</b> второе", 0, 3, Context::kText, "первое"},
                             StretchCase{"одно второе", 6, 100, Context::kText, "второе"},
                             // Starting inside markup, as the colouring tells.
                             StretchCase{"a\" title=\"x\">текст", 0, 100, Context::kTag, "текст"},
                             StretchCase{"скрыто --> видно", 0, 100, Context::kComment, "видно"},
                             StretchCase{"var x = 'слово'; </script> текст", 0, 100, Context::kRawText, "текст"},
                             StretchCase{"p { color: red } </STYLE> текст", 0, 100, Context::kRawText, "текст"},
                             // Markup that goes on out of reach ends the stretch.
                             StretchCase{"до <!-- без конца", 0, 100, Context::kText, "до"},
                             StretchCase{"до <img alt=\"без конца", 0, 100, Context::kText, "до"}));

TEST(PageWordsBounds, ReadsNoFurtherThanAFewHundredBytesPastTheStretch) {
  // A page of one long line: only the stretch is read, whatever follows it.
  std::string page;
  for (int i = 0; i < 200000; ++i) page += "слово <b>текст</b> ";
  const std::size_t from = page.size() / 2, to = from + 1000;
  const std::vector<spelling::Word> words = ReaderWords(page, from, to);
  ASSERT_FALSE(words.empty());
  EXPECT_GE(words.front().From(), from);
  EXPECT_LE(words.back().To(), to + 100);
}

TEST(PageWordsBounds, AnUnclosedCommentOrScriptReadsNoFurther) {
  std::string page = "видно <!-- ";
  page += std::string(1 << 20, 'x');
  page += " --> потом";
  EXPECT_EQ(Joined(ReaderWords(page, 0, 100)), "видно");
  page = "видно <script>" + std::string(1 << 20, 'x') + "</script> потом";
  EXPECT_EQ(Joined(ReaderWords(page, 0, 100)), "видно");
}

}  // namespace
