#pragma once
// Spelling checked in a window's editor: misspelt words of the text on
// screen get a wavy underline once typing or scrolling pauses, the word being
// typed only after the caret has left it. The context menu offers, over a
// marked word, what to put in its place, to skip it for this run or to add
// it to the personal word list. Each dictionary loads on a thread of its own
// when the first word it can know is to be checked; while it loads, and where
// there are none, nothing is marked.
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <wx/event.h>
#include <wx/timer.h>

#include "spelling/checker.h"
#include "spelling/page_words.h"

class Editor;
class wxMenu;
class wxMenuItem;
class wxWindow;

class SpellChecking : public wxEvtHandler {
 public:
  struct Options {
    std::vector<std::string> dictionary_folders;  // spelling::DictionaryFolders()
    std::string word_list_folder;                 // where the personal word list is kept
    bool on;                                      // checking, as the user left it
    std::function<void(bool on)> remember;        // keeps it for the next run
  };
  // Wires checking into `window`'s editor; `toggle` is the menu item that
  // turns it on and off. Their ids' commands are bound on `window`.
  SpellChecking(wxWindow* window, Editor& editor, wxMenuItem* toggle, Options options);
  ~SpellChecking() override;
  SpellChecking(const SpellChecking&) = delete;
  SpellChecking& operator=(const SpellChecking&) = delete;

  // Whether there are dictionaries to check against.
  bool Ready() const { return checker_ != nullptr; }
  // Whether it is known if there are: they are looked for, not loaded, when
  // checking is wired in.
  bool Settled() const { return settled_; }
  // The names of the dictionaries loaded so far.
  std::vector<std::string> LoadedDictionaries() const;
  bool On() const { return on_; }
  // Whether the words on screen have been checked and marked since the
  // text last changed, scrolled or the caret moved.
  bool Checked() const { return checked_ && checked_view_ == CurrentView(); }

  // The longest time checking held the window's thread in one go since the
  // last call (what a key could have waited for because of it).
  std::chrono::steady_clock::duration TakeLongestStep() { return std::exchange(longest_step_, {}); }

  // The items for the word at a point of the screen (the caret's word for
  // wxDefaultPosition, as from the keyboard) at the top of the context menu,
  // for as long as this lives: what to put in its place, "Пропустить" and
  // "Добавить в словарь". None when the word is right.
  class MenuItems {
   public:
    MenuItems(SpellChecking& checking, wxMenu* menu, int screen_x, int screen_y);
    ~MenuItems();
    MenuItems(const MenuItems&) = delete;
    MenuItems& operator=(const MenuItems&) = delete;

   private:
    wxMenu* menu_;
    std::vector<wxMenuItem*> added_;
  };

  // The command ids of the context menu's items.
  static int SuggestionId(std::size_t i);  // 0 to kMostSuggestions - 1
  static int SkipId();
  static int AddId();
  static constexpr std::size_t kMostSuggestions = 8;

 private:
  void ShowToggle();
  void OnToggle(wxCommandEvent& e);
  void OnChange(bool typed);
  void Schedule(int ms);
  void OnTimer(wxTimerEvent& e);
  void Start();
  void Continue();
  void Finish();
  bool Known(const std::string& word);
  // The word at `offset` and whether it is misspelt; nothing where there is no word.
  std::optional<spelling::Word> WordAt(std::size_t offset);
  void OnSuggestion(wxCommandEvent& e);
  void OnSkip(wxCommandEvent& e);
  void OnAdd(wxCommandEvent& e);
  void CheckAgain();

  wxWindow* window_;
  Editor& editor_;
  wxMenuItem* toggle_;
  Options options_;
  bool on_;
  bool settled_ = false;
  std::shared_ptr<spelling::Checker> checker_;
  spelling::AcceptedWords accepted_;  // the personal list and the words skipped
  wxTimer timer_;

  // What a check sees: the text's revision, the lines on screen, the caret.
  struct View {
    std::size_t revision = SIZE_MAX, top = 0, bottom = 0, caret = 0;
    bool operator==(const View& o) const {
      return revision == o.revision && top == o.top && bottom == o.bottom && caret == o.caret;
    }
  };
  View CurrentView() const;
  bool checked_ = false;
  View checked_view_;

  // The check under way, a slice of words at a time.
  struct Run {
    View view;             // what it checks
    std::size_t from, to;  // the stretch, offsets
    std::vector<spelling::Word> words;
    std::size_t next;
    std::vector<std::size_t> wrong;  // of `words`
    std::set<std::string> dictionaries;  // those its words need
  };
  std::optional<Run> run_;
  View last_;  // as the control last told of a change
  std::function<void()> stop_watching_;
  class Timed;
  std::chrono::steady_clock::duration longest_step_{};

  // Whether a word is being typed: the one the caret stands in is not marked.
  bool typing_ = false;

  // The word the context menu was opened on.
  struct Offer {
    spelling::Word word;
    std::vector<std::string> suggestions;
    std::size_t revision;
  };
  std::optional<Offer> offer_;
};
