#include "spelling/spell_checking.h"

#include <algorithm>
#include <future>
#include <map>
#include <set>
#include <wx/menu.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include "platform/centered_message.h"
#include "platform/editor.h"
#include "platform/editor_spelling.h"
#include "platform/file_io.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long typing or scrolling pauses before the screen is checked.
constexpr int kPauseMs = 250;
// How often to look again whether the dictionaries have loaded, or the
// colouring has reached the screen.
constexpr int kPollMs = 50;
// A slice of checking words, so that keys typed meanwhile wait no longer.
constexpr auto kSlice = std::chrono::milliseconds(6);
// The stretch checked: the lines on screen and as many again above and
// below, a little of a long line, and how far back a tag is looked for.
constexpr std::size_t kMarginLines = 20;
constexpr std::size_t kMostBytes = 256 * 1024;
constexpr std::size_t kLookBack = 8 * 1024;
// Around the word a context menu is opened on.
constexpr std::size_t kAroundWord = 400;

const char* const kNoDictionaries = "Проверять орфографию (словари не установлены)";

// The dictionaries of a set of folders, for the whole process: those found,
// and the checker over those loaded so far. Each loads on a thread of its
// own the first time a word it can know is to be checked: a start with an
// empty page loads none, a Russian page no English one.
struct Dictionaries {
  std::vector<spelling::DictionaryFiles> found;
  std::map<std::string, std::shared_future<std::shared_ptr<spelling::Checker::Dictionary>>> loads;
  std::shared_ptr<spelling::Checker> checker;  // null when none was found
};

Dictionaries& DictionariesIn(const std::vector<std::string>& folders) {
  static std::map<std::vector<std::string>, Dictionaries> all;
  auto [at, added] = all.try_emplace(folders);
  if (added) {
    at->second.found = spelling::FindDictionaries(folders);
    if (!at->second.found.empty()) at->second.checker = std::make_shared<spelling::Checker>();
  }
  return at->second;
}

// Whether the dictionaries of `names` that were found are in the checker;
// those that are not start loading.
bool Loaded(Dictionaries& d, const std::set<std::string>& names) {
  bool all = true;
  for (const spelling::DictionaryFiles& files : d.found) {
    if (!names.count(files.name) || d.checker->Has(files.name)) continue;
    auto& load = d.loads[files.name];
    if (!load.valid())
      load = std::async(std::launch::async, [files] { return spelling::Checker::LoadDictionary(files); }).share();
    if (load.wait_for(std::chrono::seconds(0)) == std::future_status::ready) d.checker->Add(files.name, load.get());
    else all = false;
  }
  return all;
}

spelling::Context ContextOf(editorspelling::Start start) {
  switch (start) {
    case editorspelling::Start::kText: return spelling::Context::kText;
    case editorspelling::Start::kTag: return spelling::Context::kTag;
    case editorspelling::Start::kComment: return spelling::Context::kComment;
    case editorspelling::Start::kScript: return spelling::Context::kRawText;
  }
  return spelling::Context::kText;
}

// The words of a stretch, read from its bytes and the few around it only.
std::vector<spelling::Word> WordsOf(const Editor& editor, const editorspelling::Stretch& s) {
  const std::size_t before = std::min<std::size_t>(s.from - 1, 4);  // a character, for a word cut by the start
  const std::size_t start = s.from - before;
  const std::string_view bytes = editorspelling::Bytes(editor, start, s.to + spelling::kReadPast);
  std::vector<spelling::Word> words = spelling::ReaderWords(bytes, before, s.to - start, ContextOf(s.at));
  for (spelling::Word& w : words)
    for (auto& [from, to] : w.pieces) from += start - 1, to += start - 1;
  return words;
}

}  // namespace

SpellChecking::SpellChecking(wxWindow* window, Editor& editor, wxMenuItem* toggle, Options options)
    : window_(window), editor_(editor), toggle_(toggle), options_(std::move(options)), on_(options_.on), timer_(this) {
  for (const std::string& word : spelling::ReadWordList(options_.word_list_folder)) accepted_.Add(word);
  Bind(wxEVT_TIMER, &SpellChecking::OnTimer, this, timer_.GetId());
  window_->Bind(wxEVT_MENU, &SpellChecking::OnToggle, this, toggle_->GetId());
  for (std::size_t i = 0; i < kMostSuggestions; ++i)
    window_->Bind(wxEVT_MENU, &SpellChecking::OnSuggestion, this, SuggestionId(i));
  window_->Bind(wxEVT_MENU, &SpellChecking::OnSkip, this, SkipId());
  window_->Bind(wxEVT_MENU, &SpellChecking::OnAdd, this, AddId());
  stop_watching_ = editorspelling::OnChange(editor_, [this](bool typed) { OnChange(typed); });
  // Only looked for here; loaded when words come to be checked.
  checker_ = DictionariesIn(options_.dictionary_folders).checker;
  settled_ = true;
  ShowToggle();
}

SpellChecking::~SpellChecking() {
  timer_.Stop();
  stop_watching_();
}

int SpellChecking::SuggestionId(std::size_t i) {
  return wxXmlResource::GetXRCID(("SpellSuggestion" + std::to_string(i)).c_str());
}
int SpellChecking::SkipId() { return wxXmlResource::GetXRCID("SpellSkip"); }
int SpellChecking::AddId() { return wxXmlResource::GetXRCID("SpellAdd"); }

std::vector<std::string> SpellChecking::LoadedDictionaries() const {
  return checker_ ? checker_->Names() : std::vector<std::string>{};
}

void SpellChecking::ShowToggle() {
  if (settled_ && !checker_) {
    toggle_->SetItemLabel(wxString::FromUTF8(kNoDictionaries));
    toggle_->Check(false);
    toggle_->Enable(false);
    return;
  }
  toggle_->Check(on_);
}

void SpellChecking::OnToggle(wxCommandEvent&) {
  on_ = toggle_->IsChecked();
  if (options_.remember) options_.remember(on_);
  if (on_) {
    CheckAgain();
    return;
  }
  run_.reset();
  checked_ = false;
  editorspelling::Unmark(editor_, 1, SIZE_MAX);
}

SpellChecking::View SpellChecking::CurrentView() const {
  const auto [top, bottom] = editor_.ShownRange();
  return {editor_.Revision(), top, bottom, editor_.SelStart()};
}

// How long checking held the window's thread in one go, the longest so far.
class SpellChecking::Timed {
 public:
  explicit Timed(SpellChecking& c) : c_(c), start_(Clock::now()) {}
  ~Timed() { c_.longest_step_ = std::max(c_.longest_step_, Clock::now() - start_); }

 private:
  SpellChecking& c_;
  Clock::time_point start_;
};

void SpellChecking::OnChange(bool typed) {
  const Timed timed(*this);
  const View now = CurrentView();
  if (now == last_ && !typed) return;  // drawn again (the marks), nothing moved
  // A word is being typed from a typed character on, through a key or two
  // that take one back (Backspace), until the caret moves on its own. A
  // page opened or pasted is not typed.
  const std::size_t moved = now.caret > last_.caret ? now.caret - last_.caret : last_.caret - now.caret;
  if (typed) typing_ = true;
  else if (now.revision != last_.revision) typing_ = typing_ && moved <= 4;
  else if (now.caret != last_.caret) typing_ = false;
  last_ = now;
  if (!on_ || !checker_) return;
  checked_ = false;
  Schedule(kPauseMs);
}

void SpellChecking::Schedule(int ms) { timer_.StartOnce(ms); }

void SpellChecking::OnTimer(wxTimerEvent&) {
  const Timed timed(*this);
  if (!on_ || !checker_) return;
  if (run_ && run_->view == CurrentView()) Continue();
  else Start();
}

void SpellChecking::Start() {
  run_.reset();
  const std::optional<editorspelling::Stretch> stretch =
      editorspelling::ShownStretch(editor_, kMarginLines, kMostBytes, kLookBack);
  if (!stretch) {
    Schedule(kPollMs);  // the colouring has not reached the screen yet
    return;
  }
  run_ = Run{CurrentView(), stretch->from, stretch->to, WordsOf(editor_, *stretch), 0, {}, {}};
  for (const spelling::Word& word : run_->words) run_->dictionaries.insert(spelling::DictionaryFor(word.text));
  Continue();
}

void SpellChecking::Continue() {
  if (!Loaded(DictionariesIn(options_.dictionary_folders), run_->dictionaries)) {
    Schedule(kPollMs);
    return;
  }
  const Clock::time_point end = Clock::now() + kSlice;
  std::vector<spelling::Word>& words = run_->words;
  for (std::size_t& i = run_->next; i < words.size(); ++i) {
    if (!Known(words[i].text)) run_->wrong.push_back(i);
    if (i % 16 == 15 && Clock::now() > end) {
      ++i;
      Schedule(1);
      return;
    }
  }
  Finish();
}

void SpellChecking::Finish() {
  editorspelling::Unmark(editor_, run_->from, run_->to);
  const std::size_t caret = editor_.SelStart() - 1;
  for (const std::size_t i : run_->wrong) {
    const spelling::Word& word = run_->words[i];
    if (typing_ && word.From() <= caret && caret <= word.To()) continue;
    for (const auto& [from, to] : word.pieces) editorspelling::Mark(editor_, from + 1, to + 1);
  }
  checked_view_ = run_->view;
  run_.reset();
  checked_ = true;
}

bool SpellChecking::Known(const std::string& word) { return accepted_.Contains(word) || checker_->Known(word); }

std::optional<spelling::Word> SpellChecking::WordAt(std::size_t offset) {
  const std::optional<editorspelling::Stretch> stretch =
      editorspelling::StretchAround(editor_, offset, kAroundWord, kLookBack);
  if (!stretch) return std::nullopt;
  const std::size_t at = offset - 1;
  for (spelling::Word& word : WordsOf(editor_, *stretch))
    if (word.From() <= at && at <= word.To()) return std::move(word);
  return std::nullopt;
}

void SpellChecking::CheckAgain() {
  run_.reset();
  checked_ = false;
  if (on_ && checker_) Schedule(1);
}

SpellChecking::MenuItems::MenuItems(SpellChecking& checking, wxMenu* menu, int screen_x, int screen_y) : menu_(menu) {
  checking.offer_.reset();
  if (!checking.on_ || !checking.checker_) return;
  const bool from_keys = screen_x == wxDefaultPosition.x && screen_y == wxDefaultPosition.y;
  const std::optional<std::size_t> offset =
      from_keys ? std::optional<std::size_t>(checking.editor_.SelStart())
                : editorspelling::OffsetAtScreenPoint(checking.editor_, screen_x, screen_y);
  if (!offset) return;
  std::optional<spelling::Word> word = checking.WordAt(*offset);
  if (!word || !Loaded(DictionariesIn(checking.options_.dictionary_folders), {spelling::DictionaryFor(word->text)}))
    return;  // its dictionary is loading: it is not marked yet either
  if (checking.Known(word->text)) return;
  std::vector<std::string> suggestions = checking.checker_->Suggestions(word->text, kMostSuggestions);
  std::size_t at = 0;
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    wxString label = wxString::FromUTF8(suggestions[i]);
    label.Replace("&", "&&");  // a word, not a mnemonic ("AT&T")
    added_.push_back(menu->Insert(at++, SuggestionId(i), label));
  }
  added_.push_back(menu->Insert(at++, SkipId(), wxString::FromUTF8("Пропустить")));
  added_.push_back(menu->Insert(at++, AddId(), wxString::FromUTF8("Добавить в словарь")));
  added_.push_back(menu->InsertSeparator(at++));
  checking.offer_ = Offer{std::move(*word), std::move(suggestions), checking.editor_.Revision()};
}

SpellChecking::MenuItems::~MenuItems() {
  for (wxMenuItem* item : added_) menu_->Destroy(item);
}

void SpellChecking::OnSuggestion(wxCommandEvent& e) {
  if (!offer_ || offer_->revision != editor_.Revision()) return;
  const Offer offer = std::move(*offer_);
  offer_.reset();
  for (std::size_t i = 0; i < offer.suggestions.size(); ++i) {
    if (e.GetId() != SuggestionId(i)) continue;
    // The new word goes where the first piece was; a tag inside the old one stays.
    const std::string& text = offer.suggestions[i];
    std::vector<Editor::Edit> edits;
    for (const auto& [from, to] : offer.word.pieces)
      edits.push_back({from + 1, to + 1, edits.empty() ? std::string_view(text) : std::string_view()});
    editor_.ReplaceEach(edits);
    editor_.SetSelStart(offer.word.From() + 1 + text.size());
    CheckAgain();
    return;
  }
}

void SpellChecking::OnSkip(wxCommandEvent&) {
  if (!offer_) return;
  accepted_.Add(offer_->word.text);
  offer_.reset();
  CheckAgain();
}

void SpellChecking::OnAdd(wxCommandEvent&) {
  if (!offer_) return;
  const std::string word = std::move(offer_->word.text);
  offer_.reset();
  accepted_.Add(word);
  CheckAgain();
  if (!spelling::AddToWordList(options_.word_list_folder, word))
    CenteredMessageDlg(fileio::CreateError(options_.word_list_folder + "/" + spelling::kWordListFile),
                       MsgDlgType::Error, mbOK, 0);
}
