// Words checked against the system's Russian and English dictionaries, a
// dictionary in KOI8-R, and the personal word list.
#include "spelling/checker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string_view>
#include <utility>

#include "encoding/encoding.h"
#include "platform/file_io.h"
#include "tests/support/files.h"

namespace {

using spelling::Checker;

// The dictionaries are loaded once: a second each.
Checker& System() {
  // Built by the first call and shared by each later one, so tests only query it; adding to it
  // would change what later tests see.
  static std::unique_ptr<Checker> checker = Checker::Load({"/usr/share/hunspell"});
  return *checker;
}

// A checker with the system's dictionary `name` alone.
Checker& Only(const std::string& name) {
  // Map nodes stay where they are as others are inserted, so a reference returned for one name
  // outlives the adding of the next.
  static std::map<std::string, Checker> only;
  // try_emplace makes an empty checker only for a new name, so a dictionary is loaded once. A name
  // that is not installed keeps its empty checker, which knows no word.
  auto [at, added] = only.try_emplace(name);
  if (added)
    for (const spelling::DictionaryFiles& files : spelling::FindDictionaries({"/usr/share/hunspell"}))
      if (files.name == name) at->second.Add(name, Checker::LoadDictionary(files));
  return at->second;
}

// A word and the verdict expected of it, both from the two dictionaries together and from the one
// its letters choose.
struct WordCase {
  const char* word;
  bool known;
};

class CheckerTest : public testing::TestWithParam<WordCase> {
 protected:
  static void SetUpTestSuite() {
    // Compares the order as well as the names: Russian comes first.
    ASSERT_EQ(System().Names(), (std::vector<std::string>{"ru_RU", "en_US"})) << "hunspell-ru and hunspell-en-us";
  }
};

TEST_P(CheckerTest, AWordIsWrongOnlyWhenNeitherDictionaryKnowsIt) {
  EXPECT_EQ(System().Known(GetParam().word), GetParam().known) << GetParam().word;
}

// Each of the 22 words runs through both TEST_P bodies of the suite.
INSTANTIATE_TEST_SUITE_P(Words, CheckerTest,
                         testing::Values(
                             // Russian, English, in any case.
                             WordCase{"пример", true}, WordCase{"Пример", true}, WordCase{"ПРИМЕР", true},
                             WordCase{"example", true}, WordCase{"Example", true}, WordCase{"don't", true},
                             WordCase{"как-то", true}, WordCase{"примр", false}, WordCase{"exmple", false},
                             WordCase{"превед", false},
                             // A word of one language is not right because of the other.
                             WordCase{"sobaka", false},
                             // ё written as е, and ё where the dictionary has е.
                             WordCase{"ещё", true}, WordCase{"еще", true}, WordCase{"ёж", true}, WordCase{"еж", true},
                             WordCase{"Ёж", true}, WordCase{"Еж", true}, WordCase{"елка", true}, WordCase{"ёлка", true},
                             WordCase{"всё", true}, WordCase{"все", true}, WordCase{"ёшка", false}));

// The expected verdict is the one used with both dictionaries, so the other dictionary may not
// change it: "sobaka" goes to en_US alone and must be wrong there too.
TEST_P(CheckerTest, TheDictionaryOfTheWordsLettersAloneJudgesItTheSame) {
  const char* word = GetParam().word;
  EXPECT_EQ(Only(spelling::DictionaryFor(word)).Known(word), GetParam().known) << word;
}

TEST(DictionaryFor, RussianLettersTheRussianOneAnyOtherTheEnglishOne) {
  // One Russian letter is enough, as in "IT-отдел"; digits, accented Latin and the empty word fall
  // to en_US.
  const std::pair<const char*, const char*> cases[] = {
      {"пример", "ru_RU"}, {"ЁЖ", "ru_RU"},       {"IT-отдел", "ru_RU"}, {"sobaka", "en_US"},
      {"don't", "en_US"},  {"café", "en_US"},    {"2024", "en_US"},      {"", "en_US"},
  };
  for (const auto& [word, name] : cases) EXPECT_STREQ(spelling::DictionaryFor(word), name) << word;
}

// What lets each dictionary wait for a word of its own letters: neither of
// the installed ones holds a word of the other's.
TEST(DictionaryFor, EveryWordOfTheInstalledDictionariesIsTheirOwn) {
  for (const spelling::DictionaryFiles& files : spelling::FindDictionaries({"/usr/share/hunspell"})) {
    std::string bytes, error;
    ASSERT_TRUE(fileio::ReadWholeFile(files.dic, &bytes, &error)) << error;
    std::size_t words = 0, others = 0;
    std::string_view rest = bytes;
    // Without a line end find gives npos, npos + 1 wraps to 0 and nothing is dropped; with
    // "2\nкошка" it is 1 and two bytes go.
    rest.remove_prefix(std::min(rest.find('\n') + 1, rest.size()));  // the count
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      // The word stops at the slash before its flags. That slash may belong to a later line, hence
      // the min: in "cat\ndog/S" it is at 7, end is 3, and the word is "cat".
      const std::string_view word = rest.substr(0, std::min(rest.find('/'), end));
      ++words;
      // A blank line counts as an English word, since DictionaryFor gives en_US for an empty one.
      if (files.name != spelling::DictionaryFor(word)) ++others;
      // A last line without its end has end == size, and remove_prefix past the size is undefined.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // Keeps the next check from passing on an empty or cut-off file, where no words means no
    // strangers.
    EXPECT_GT(words, 10000u) << files.dic;
    EXPECT_EQ(others, 0u) << files.dic;
  }
}

TEST(CheckerAdd, KeepsTheDictionariesInTheirOrderWhateverComesFirst) {
  const std::vector<spelling::DictionaryFiles> found = spelling::FindDictionaries({"/usr/share/hunspell"});
  // Asserted, since both entries are indexed below: found[0] is Russian, found[1] English.
  ASSERT_EQ(found.size(), 2u) << "hunspell-ru and hunspell-en-us";
  Checker checker;
  EXPECT_TRUE(checker.Names().empty());
  EXPECT_FALSE(checker.Known("example"));
  checker.Add("en_US", Checker::LoadDictionary(found[1]));
  EXPECT_TRUE(checker.Known("example"));
  // Asked before the Russian dictionary is there, so that a remembered "wrong" would show up in
  // the same question after the next Add.
  EXPECT_FALSE(checker.Known("пример"));
  checker.Add("ru_RU", Checker::LoadDictionary(found[0]));
  EXPECT_TRUE(checker.Known("пример")) << "a word wrong without its dictionary stayed wrong with it";
  // A name added a second time must not be listed twice.
  checker.Add("en_US", Checker::LoadDictionary(found[1]));
  EXPECT_EQ(checker.Names(), (std::vector<std::string>{"ru_RU", "en_US"}));
}

TEST(CheckerSuggestions, GivesUpToEightRightWords) {
  const std::vector<std::string> words = System().Suggestions("примр");
  EXPECT_LE(words.size(), 8u);
  // Only presence is checked, not the place in the list.
  EXPECT_NE(std::find(words.begin(), words.end(), "пример"), words.end());
  const std::vector<std::string> english = System().Suggestions("exmple", 3);
  EXPECT_LE(english.size(), 3u);
  EXPECT_NE(std::find(english.begin(), english.end(), "example"), english.end());
}

TEST(AcceptedWords, AWordAddedIsRightInAnyCase) {
  spelling::AcceptedWords words;
  EXPECT_FALSE(words.Contains("зелто"));
  words.Add("Зелто");
  words.Add("HTMLка");
  for (const char* word : {"зелто", "Зелто", "ЗЕЛТО", "htmlка", "HTMLКА"}) EXPECT_TRUE(words.Contains(word)) << word;
  EXPECT_FALSE(words.Contains("зелта"));
  // ё and е count as one letter here, beside the folding of case.
  words.Add("ёжкин");
  EXPECT_TRUE(words.Contains("ежкин"));
  EXPECT_TRUE(words.Contains("Ёжкин"));
}

TEST(CheckerLoad, NoDictionariesNoChecker) {
  TempFolder empty("spelling-none");
  // An empty folder and a missing one both end in a null pointer, not an error.
  EXPECT_FALSE(Checker::Load({empty.Dir(), empty.Path("missing")}));
}

TEST(CheckerLoad, ADictionaryInKoi8RIsReadThroughItsCodePage) {
  TempFolder folder("spelling-koi8");
  // TRY lists the letters hunspell tries in place of others; а for the last о turns "кошко" into
  // "кошка", the suggestion expected below.
  Spit(folder.Path("ru_RU.aff"), "SET KOI8-R\nTRY " + encoding::Encode("оак", encoding::Encoding::Koi8R) + "\n");
  Spit(folder.Path("ru_RU.dic"), "2\n" + encoding::Encode("кошка\nокно", encoding::Encoding::Koi8R) + "\n");
  std::unique_ptr<Checker> checker = Checker::Load({folder.Dir()});
  ASSERT_TRUE(checker);
  EXPECT_EQ(checker->Names(), std::vector<std::string>{"ru_RU"});
  EXPECT_TRUE(checker->Known("кошка"));
  EXPECT_TRUE(checker->Known("окно"));
  EXPECT_FALSE(checker->Known("кошко"));
  EXPECT_FALSE(checker->Known("cat"));
  EXPECT_EQ(checker->Suggestions("кошко"), std::vector<std::string>{"кошка"});
}

TEST(CheckerLoad, DicpathNamesTheFolders) {
  // The empty entry between the two colons is dropped.
  setenv("DICPATH", "/one::/two", 1);
  EXPECT_EQ(spelling::DictionaryFolders(), (std::vector<std::string>{"/one", "/two"}));
  // Cleared before the default is asked for, and so that later tests in the process don't inherit
  // it.
  unsetenv("DICPATH");
  EXPECT_EQ(spelling::DictionaryFolders().front(), "/usr/share/hunspell");
}

TEST(WordList, WordsAddedAreReadBackOneALine) {
  TempFolder folder("spelling-words");
  // Neither this folder nor its parent exists yet: reading gives an empty list, and the first add
  // creates both.
  const std::string config = folder.Path("config/zelto");
  EXPECT_TRUE(spelling::ReadWordList(config).empty());
  ASSERT_TRUE(spelling::AddToWordList(config, "зелто"));
  ASSERT_TRUE(spelling::AddToWordList(config, "Wi-Fi"));
  EXPECT_EQ(Slurp(config + "/words.txt"), "зелто\nWi-Fi\n");
  EXPECT_EQ(spelling::ReadWordList(config), (std::vector<std::string>{"зелто", "Wi-Fi"}));
}

TEST(WordList, ALastLineWithoutItsEndAndCrLfAreRead) {
  TempFolder folder("spelling-words");
  Spit(folder.Path("words.txt"), "один\r\n\nдва");
  EXPECT_EQ(spelling::ReadWordList(folder.Dir()), (std::vector<std::string>{"один", "два"}));
  // The file ends in "два" with no line end, so the add has to supply one first, or the two words
  // would run together as "дватри".
  ASSERT_TRUE(spelling::AddToWordList(folder.Dir(), "три"));
  EXPECT_EQ(spelling::ReadWordList(folder.Dir()), (std::vector<std::string>{"один", "два", "три"}));
}

}  // namespace
