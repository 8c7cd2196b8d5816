#pragma once
// Words checked against the Russian and the English Hunspell dictionaries at
// once: a word is wrong only when neither knows it. Written with е where the
// dictionary has ё (or the other way round) it is right, as Russian readers
// take it. Beside them, the words the user takes as right: the personal word
// list and those skipped. No wx header.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

namespace spelling {

// The dictionaries checked against, by their Hunspell names.
constexpr const char* kDictionaries[] = {"ru_RU", "en_US"};

// The folders dictionaries are looked for in: those of $DICPATH (separated
// by ':'), as Hunspell's own tools read it, else the system's.
std::vector<std::string> DictionaryFolders();

// A dictionary of kDictionaries found: its name and its two files.
struct DictionaryFiles {
  std::string name, aff, dic;
};
// Those of kDictionaries in `folders` (the first folder that has one wins),
// in kDictionaries' order, without reading them.
std::vector<DictionaryFiles> FindDictionaries(const std::vector<std::string>& folders);

// The one of kDictionaries that can know `word`: the Russian one for a word
// with a Russian letter, the English one for any other. Neither holds a word
// of the other's letters, so a word needs the other one neither to be right
// nor to be wrong, and each can wait until a word of its own comes.
const char* DictionaryFor(std::string_view word);

class Checker {
 public:
  struct Dictionary;
  // One dictionary, read from its files. Takes about a second for the
  // Russian one: not on the window's thread.
  static std::shared_ptr<Dictionary> LoadDictionary(const DictionaryFiles& files);
  // The dictionaries of kDictionaries found in `folders` (the first folder
  // that has one wins); nothing when none is found.
  static std::unique_ptr<Checker> Load(const std::vector<std::string>& folders);
  // A checker with no dictionary yet.
  Checker();
  ~Checker();
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // The names of the dictionaries loaded ("ru_RU").
  const std::vector<std::string>& Names() const { return names_; }
  bool Has(const std::string& name) const;
  // Adds a dictionary loaded, in kDictionaries' order; one of a name it has
  // already is left out.
  void Add(const std::string& name, std::shared_ptr<Dictionary> dictionary);

  // Whether the word (UTF-8) is right.
  bool Known(const std::string& word);
  // Up to `most` words to put in its place, the first dictionary's first.
  std::vector<std::string> Suggestions(const std::string& word, std::size_t most = 8);

 private:
  bool InDictionaries(const std::string& word) const;
  bool InDictionariesAnyE(const std::string& word) const;

  std::vector<std::shared_ptr<Dictionary>> dictionaries_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, bool> known_;  // words checked so far
};

// Words taken as right whatever the dictionaries say, in any case and with
// ё as е: one added as "зелто" is right as "Зелто" and "ЗЕЛТО" too.
class AcceptedWords {
 public:
  void Add(const std::string& word);
  bool Contains(const std::string& word) const;

 private:
  std::unordered_set<std::string> words_;  // in small letters
};

// The personal word list: a UTF-8 file, one word a line, private to the
// user, in `folder`. Its words; none when there is no such file.
std::vector<std::string> ReadWordList(const std::string& folder);
// Adds a word at its end, making the folder when it is missing; false when
// it cannot be written.
bool AddToWordList(const std::string& folder, const std::string& word);
// The file's name in the folder.
constexpr const char* kWordListFile = "words.txt";

}  // namespace spelling
