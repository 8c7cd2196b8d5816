#include "spelling/checker.h"

#include <algorithm>
#include <cstdlib>
#include <hunspell/hunspell.hxx>
#include <optional>
#include <sys/stat.h>

#include "encoding/ascii.h"
#include "encoding/encoding.h"
#include "platform/file_io.h"

namespace spelling {

namespace {

constexpr const char* kSystemFolders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts"};

// Words checked are kept up to this many, then forgotten all at once: a
// page has far fewer, and the memory stays small on any page.
constexpr std::size_t kKeptWords = 200000;

// е and Е, ё and Ё in UTF-8.
constexpr std::string_view kE = "\xD0\xB5", kCapitalE = "\xD0\x95", kYo = "\xD1\x91", kCapitalYo = "\xD0\x81";

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Every `from` in `word` as `to`.
std::string ReplacedAll(std::string word, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = word.find(from, at)) != std::string::npos; at += to.size())
    word.replace(at, from.size(), to);
  return word;
}

// The word in small letters, as far as Latin and Russian letters go.
std::string Lower(const std::string& word) {
  std::string lower;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 'A' && c <= 'Z') {
      lower.push_back(static_cast<char>(c + 32));
    } else if (c == 0xD0 && i + 1 < word.size()) {
      const auto d = static_cast<unsigned char>(word[++i]);
      if (d >= 0x90 && d <= 0x9F) lower += {'\xD0', static_cast<char>(d + 0x20)};       // А..П
      else if (d >= 0xA0 && d <= 0xAF) lower += {'\xD1', static_cast<char>(d - 0x20)};  // Р..Я
      else if (d == 0x81) lower += kYo;                                                 // Ё
      else lower += {'\xD0', static_cast<char>(d)};
    } else {
      lower.push_back(static_cast<char>(c));
    }
  }
  return lower;
}

}  // namespace

std::vector<std::string> DictionaryFolders() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("DICPATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (colon != 0) folders.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return folders;
  }
  return {std::begin(kSystemFolders), std::end(kSystemFolders)};
}

// A dictionary and the encoding it keeps its words in (its .aff file's SET).
struct Checker::Dictionary {
  std::unique_ptr<Hunspell> hunspell;
  std::optional<encoding::Encoding> code_page;  // none: UTF-8

  // The word as the dictionary's bytes; nothing when its code page lacks a letter of it.
  std::optional<std::string> Bytes(const std::string& word) const {
    if (!code_page) return word;
    if (encoding::Fit(word, *code_page)) return std::nullopt;
    return encoding::Encode(word, *code_page);
  }
  bool Spell(const std::string& word) const {
    const std::optional<std::string> bytes = Bytes(word);
    return bytes && hunspell->spell(*bytes);
  }
  std::vector<std::string> Suggest(const std::string& word) const {
    const std::optional<std::string> bytes = Bytes(word);
    if (!bytes) return {};
    std::vector<std::string> words = hunspell->suggest(*bytes);
    if (code_page)
      for (std::string& w : words) w = encoding::Decode(w, *code_page);
    return words;
  }
};

Checker::Checker() = default;
Checker::~Checker() = default;

std::vector<DictionaryFiles> FindDictionaries(const std::vector<std::string>& folders) {
  std::vector<DictionaryFiles> found;
  for (const char* name : kDictionaries) {
    for (const std::string& folder : folders) {
      const std::string base = folder + "/" + name;
      if (!IsFile(base + ".aff") || !IsFile(base + ".dic")) continue;
      found.push_back({name, base + ".aff", base + ".dic"});
      break;
    }
  }
  return found;
}

const char* DictionaryFor(std::string_view word) {
  // Russian letters are U+0400 to U+04FF: D0 to D3 as UTF-8's first byte.
  const bool russian = std::any_of(word.begin(), word.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xD0 && b <= 0xD3;
  });
  return russian ? "ru_RU" : "en_US";
}

std::shared_ptr<Checker::Dictionary> Checker::LoadDictionary(const DictionaryFiles& files) {
  auto d = std::make_shared<Dictionary>();
  d->hunspell = std::make_unique<Hunspell>(files.aff.c_str(), files.dic.c_str());
  std::string set = encoding::LowerAscii(d->hunspell->get_dict_encoding());
  // Hunspell's own name for windows-1251.
  if (set.rfind("microsoft-", 0) == 0) set.erase(0, 10);
  if (set != "utf-8") d->code_page = encoding::FromCharset(set);
  return d;
}

std::unique_ptr<Checker> Checker::Load(const std::vector<std::string>& folders) {
  const std::vector<DictionaryFiles> found = FindDictionaries(folders);
  if (found.empty()) return nullptr;
  auto checker = std::make_unique<Checker>();
  for (const DictionaryFiles& files : found) checker->Add(files.name, LoadDictionary(files));
  return checker;
}

bool Checker::Has(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void Checker::Add(const std::string& name, std::shared_ptr<Dictionary> dictionary) {
  if (Has(name)) return;
  // Where kDictionaries has it: the first one's suggestions come first.
  const auto rank = [](const std::string& n) {
    return std::find_if(std::begin(kDictionaries), std::end(kDictionaries), [&](const char* k) { return n == k; }) -
           std::begin(kDictionaries);
  };
  std::size_t at = 0;
  while (at < names_.size() && rank(names_[at]) < rank(name)) ++at;
  names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), name);
  dictionaries_.insert(dictionaries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(dictionary));
  known_.clear();  // a word wrong so far may be in this one
}

bool Checker::InDictionaries(const std::string& word) const {
  return std::any_of(dictionaries_.begin(), dictionaries_.end(),
                     [&](const std::shared_ptr<Dictionary>& d) { return d->Spell(word); });
}

bool Checker::InDictionariesAnyE(const std::string& word) const {
  if (InDictionaries(word)) return true;
  // ё written as е is right, and so is ё where the dictionary has е only.
  const std::string plain = ReplacedAll(ReplacedAll(word, kYo, kE), kCapitalYo, kCapitalE);
  if (plain != word) return InDictionaries(plain);
  // Each е in turn as ё: a word has one ё at most, but for a few compounds.
  for (const std::string_view e : {kE, kCapitalE}) {
    const std::string_view yo = e == kE ? kYo : kCapitalYo;
    for (std::size_t at = 0; (at = word.find(e, at)) != std::string::npos; at += e.size()) {
      std::string with_yo = word;
      with_yo.replace(at, e.size(), yo);
      if (InDictionaries(with_yo)) return true;
    }
  }
  return false;
}

bool Checker::Known(const std::string& word) {
  const auto kept = known_.find(word);
  if (kept != known_.end()) return kept->second;
  const bool known = InDictionariesAnyE(word);
  if (known_.size() >= kKeptWords) known_.clear();
  known_.emplace(word, known);
  return known;
}

std::vector<std::string> Checker::Suggestions(const std::string& word, std::size_t most) {
  std::vector<std::string> all;
  for (const std::shared_ptr<Dictionary>& d : dictionaries_)
    for (std::string& w : d->Suggest(word))
      if (std::find(all.begin(), all.end(), w) == all.end()) all.push_back(std::move(w));
  if (all.size() > most) all.resize(most);
  return all;
}

// A word as kept among the accepted ones: in small letters, ё as е.
static std::string AcceptedForm(const std::string& word) { return ReplacedAll(Lower(word), kYo, kE); }

void AcceptedWords::Add(const std::string& word) { words_.insert(AcceptedForm(word)); }

bool AcceptedWords::Contains(const std::string& word) const { return words_.count(AcceptedForm(word)) != 0; }

std::vector<std::string> ReadWordList(const std::string& folder) {
  std::string bytes, error;
  if (!fileio::ReadWholeFile(folder + "/" + kWordListFile, &bytes, &error)) return {};
  std::vector<std::string> words;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) words.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return words;
}

bool AddToWordList(const std::string& folder, const std::string& word) {
  if (!fileio::MakePrivateFolder(folder)) return false;
  const std::string path = folder + "/" + kWordListFile;
  std::string bytes, error;
  fileio::ReadWholeFile(path, &bytes, &error);
  if (!bytes.empty() && bytes.back() != '\n') bytes.push_back('\n');
  return fileio::WritePrivateFile(path, {bytes, word, "\n"}, &error);
}

}  // namespace spelling
