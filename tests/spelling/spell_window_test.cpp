// Spelling in the real main window: what gets underlined, the context menu's
// items for a marked word, the Edit menu's item, and a page in windows-1251.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include "app/document_commands.h"
#include "app/settings.h"
#include "encoding/encoding.h"
#include "platform/editor.h"
#include "platform/editor_spelling.h"
#include "spelling/spell_checking.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

// What the program keeps between runs in a folder of each test's own: the
// personal word list and whether checking is on.
class OwnSettings {
 public:
  OwnSettings() : old_(std::getenv("XDG_CONFIG_HOME")) { setenv("XDG_CONFIG_HOME", folder_.Dir().c_str(), 1); }
  ~OwnSettings() { setenv("XDG_CONFIG_HOME", old_.c_str(), 1); }

 private:
  TempFolder folder_{"spell-config"};
  std::string old_;
};

class SpellWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(WaitFor([&] { return spelling().Settled(); })) << "the dictionaries did not load";
    ASSERT_TRUE(spelling().Ready()) << "hunspell-ru and hunspell-en-us";
  }

  SpellChecking& spelling() { return form->Spelling(); }

  // Puts the caret at the start of the first `word` of the text.
  void CaretAt(const std::string& word) {
    editor().SetSelStart(editor().Content().find(word) + 1);
    WaitChecked();
  }

  OwnSettings settings_;

  // The page's text, as opened (no undo step), checked once the window is idle.
  void Check(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    editor().Load(text, true);
    WaitChecked();
  }
  void WaitChecked() {
    ASSERT_TRUE(WaitFor([&] { return spelling().Checked(); })) << "not checked";
  }

  // The marked words, each as the bytes under its mark (a word split by a tag in pieces).
  std::vector<std::string> Marked() {
    std::vector<std::string> words;
    const std::string_view text = editor().ContentView();
    for (const auto& [from, to] : editorspelling::Marks(editor())) words.emplace_back(text.substr(from - 1, to - from));
    return words;
  }

  // How the context menu is opened: the keys for it, or a right click.
  enum class Open { kMenuKey, kShiftF10, kRightClick };

  // Opens the context menu at the caret and, once it is up, hands its item
  // captions to `choose`, which says which to pick (-1 for none: Escape).
  std::vector<std::string> ContextMenu(const std::function<int(const std::vector<std::string>&)>& choose,
                                       Open open = Open::kMenuKey) {
    std::vector<std::string> captions;
    bool opened = false;
    form->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
      e.Skip();
      if (opened || e.GetMenu() != form->PopupMenu1) return;
      opened = true;
      for (const wxMenuItem* item : form->PopupMenu1->GetMenuItems())
        captions.push_back(item->IsSeparator() ? "-" : Text(item->GetItemLabelText()));
      const int pick = choose(captions);
      wxTheApp->CallAfter([pick] {
        wxUIActionSimulator keys;
        for (int i = 0; i <= pick; ++i) keys.Char(WXK_DOWN);
        keys.Char(pick < 0 ? WXK_ESCAPE : WXK_RETURN);
      });
    });
    EXPECT_TRUE(FocusForKeys(control()));
    switch (open) {
      case Open::kMenuKey: RealKey(WXK_MENU); break;
      case Open::kShiftF10: RealKey(WXK_F10, wxMOD_SHIFT); break;
      case Open::kRightClick: {
        // On the caret's character, half a line down.
        const int pos = control()->GetCurrentPos();
        wxPoint at = control()->PointFromPosition(pos) + wxPoint(2, control()->TextHeight(0) / 2);
        wxUIActionSimulator sim;
        sim.MouseMove(control()->ClientToScreen(at));
        PumpEvents(30);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        break;
      }
    }
    EXPECT_TRUE(WaitFor([&] { return opened; })) << "no context menu";
    // The menu has closed again, with its own items alone.
    EXPECT_TRUE(WaitFor([&] { return form->PopupMenu1->GetMenuItemCount() == 6; }));
    return captions;
  }

  // The index of a caption in a menu's captions, -1 when it is not there.
  static int IndexOf(const std::vector<std::string>& captions, const std::string& caption) {
    const auto at = std::find(captions.begin(), captions.end(), caption);
    return at == captions.end() ? -1 : static_cast<int>(at - captions.begin());
  }
};

using Words = std::vector<std::string>;

TEST_F(SpellWindowTest, MarksTheMisspeltWordsAReaderSeesOnly) {
  Check(
      "<html lang=\"ru\"><head><title>Праверка</title>\n"
      "<style>p { colr: red }</style><script>var slovo = 'ашибка';</script></head>\n"
      "<p class=\"nekto\">Это пример с ашибкой и exmple of English, ещё и еще, ёж и еж.</p>\n"
      "<p>Слово при<b>мер</b> и при<b>мр</b>.</p>\n"
      "<img src=\"kartinka.png\" alt=\"Картнка\"><!-- коментарий -->\n"
      "<p>http://example.com/stranica pochta@example.com 2024 h2o &nbsp;&mdash;</p>\n");
  EXPECT_EQ(Marked(), (Words{"Праверка", "ашибкой", "exmple", "при", "мр", "Картнка"}));
}

TEST_F(SpellWindowTest, APageLongerThanTheScreenIsCheckedWhereItIsShown) {
  // Coloured only as far as shown at first; a jump far down colours the rest a slice at a time.
  std::string page;
  for (int i = 1; i <= 20000; ++i) page += i == 19000 ? "<p>тут ашибка</p>\n" : "<p>пример <b>текста</b></p>\n";
  Check(page);
  EXPECT_EQ(Marked(), Words{});
  editor().GoToLine(19000);
  WaitChecked();
  EXPECT_EQ(Marked(), Words{"ашибка"});
}

// A page of one long line is checked about what the screen shows, a little
// either side: reading and marking all of it, or a quarter of a megabyte,
// would cost each caret move.
TEST_F(SpellWindowTest, ALongLineIsCheckedAboutWhatIsShown) {
  std::string line;
  while (line.size() < 300 * 1024) line += "ашибка ";
  Check(line);
  const auto marks = editorspelling::Marks(editor());
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.front().first, 1u);
  EXPECT_LT(marks.back().second, 8u * 1024);
  // Far along the line, the words about the caret.
  const std::size_t caret = 200 * 1024 + 1;
  editor().SetSelStart(caret);
  EXPECT_TRUE(WaitFor([&] {
    const auto now = editorspelling::Marks(editor());
    return std::any_of(now.begin(), now.end(), [&](const auto& m) { return m.first <= caret + 20 && caret <= m.second + 20; });
  })) << "not checked about the caret";
}

TEST_F(SpellWindowTest, TheWordBeingTypedIsMarkedOnceTheCaretLeavesIt) {
  Check("<p>Это пример</p>");
  CaretAt("</p>");
  ASSERT_TRUE(FocusForKeys(control()));
  RealText(" exmplee");
  WaitChecked();
  EXPECT_EQ(Marked(), Words{});
  RealKey(WXK_BACK);  // still typing it
  WaitChecked();
  EXPECT_EQ(Marked(), Words{});
  RealKey(WXK_HOME);
  WaitChecked();
  EXPECT_EQ(Marked(), Words{"exmple"});
}

TEST_F(SpellWindowTest, APageOpenedIsMarkedUnderTheCaretToo) {
  Check("ашибка в начале");
  EXPECT_EQ(editor().SelStart(), 1u);
  EXPECT_EQ(Marked(), Words{"ашибка"});
}

TEST_F(SpellWindowTest, ASuggestionReplacesTheWordAsOneUndoStep) {
  const std::string page = "<p>Это exmple текста</p>";
  Check(page);
  ASSERT_EQ(Marked(), Words{"exmple"});
  CaretAt("exmple");
  const Words captions = ContextMenu([](const Words& items) { return IndexOf(items, "example"); });
  // Suggestions first, then what else can be done with the word, then the menu as it was.
  const int skip = IndexOf(captions, "Пропустить");
  ASSERT_GE(skip, 1);
  EXPECT_LE(skip, 8);
  EXPECT_EQ(Words(captions.begin() + skip, captions.end()),
            (Words{"Пропустить", "Добавить в словарь", "-", "вставить", "копировать", "вырезать", "перевод строки",
                   "пробел", "ссылка"}));
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "<p>Это example текста</p>\n"; })) << editor().Text();
  WaitChecked();
  EXPECT_EQ(Marked(), Words{});
  RunCommand("MenuItem18");  // undo
  EXPECT_EQ(editor().Text(), page + "\n");
  EXPECT_FALSE(editor().CanUndo());
  RunCommand("MenuItem19");  // redo
  EXPECT_EQ(editor().Text(), "<p>Это example текста</p>\n");
}

TEST_F(SpellWindowTest, ASuggestionForAWordSplitByATagKeepsTheTag) {
  Check("<p>при<b>мр</b></p>");
  CaretAt("мр");
  ContextMenu([](const Words& items) { return IndexOf(items, "пример"); });
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "<p>пример<b></b></p>\n"; })) << editor().Text();
}

TEST_F(SpellWindowTest, ARightWordOpensTheMenuAsItWas) {
  Check("<p>пример</p>");
  CaretAt("пример");
  EXPECT_EQ(ContextMenu([](const Words&) { return -1; }),
            (Words{"вставить", "копировать", "вырезать", "перевод строки", "пробел", "ссылка"}));
}

TEST_F(SpellWindowTest, ASkippedWordIsRightForThisWindowOnly) {
  Check("<p>зелто</p>");
  ASSERT_EQ(Marked(), Words{"зелто"});
  CaretAt("зелто");
  ContextMenu([](const Words& items) { return IndexOf(items, "Пропустить"); }, Open::kShiftF10);
  WaitChecked();
  EXPECT_EQ(Marked(), Words{});
  form->Destroy();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  MainWindowTest::SetUp();
  ASSERT_TRUE(WaitFor([&] { return spelling().Ready(); }));
  Check("<p>зелто</p>");
  EXPECT_EQ(Marked(), Words{"зелто"});
}

TEST_F(SpellWindowTest, AWordAddedToTheDictionaryStaysRightAfterARestart) {
  Check("<p>хтмлка и зелтоид</p>");
  ASSERT_EQ(Marked(), (Words{"хтмлка", "зелтоид"}));
  CaretAt("зелтоид");
  ContextMenu([](const Words& items) { return IndexOf(items, "Добавить в словарь"); }, Open::kRightClick);
  WaitChecked();
  EXPECT_EQ(Marked(), Words{"хтмлка"});
  EXPECT_EQ(Slurp(settings::Folder() + "/words.txt"), "зелтоид\n");
  form->Destroy();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  MainWindowTest::SetUp();
  ASSERT_TRUE(WaitFor([&] { return spelling().Ready(); }));
  Check("<p>Зелтоид и хтмлка</p>");
  EXPECT_EQ(Marked(), Words{"хтмлка"});
}

TEST_F(SpellWindowTest, TheEditItemTurnsCheckingOffAndTheNextWindowRemembers) {
  wxMenuItem* item = form->MainMenu1->FindItem(TForm1::CommandId("SpellCheckItem"));
  ASSERT_TRUE(item->IsChecked());
  Check("<p>ашибка</p>");
  ASSERT_EQ(Marked(), Words{"ашибка"});
  item->Check(false);  // as a click on it does, before its command
  RunCommand("SpellCheckItem");
  EXPECT_EQ(Marked(), Words{});
  form->Destroy();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  MainWindowTest::SetUp();
  item = form->MainMenu1->FindItem(TForm1::CommandId("SpellCheckItem"));
  EXPECT_FALSE(item->IsChecked());
  ASSERT_TRUE(WaitFor([&] { return spelling().Ready(); }));
  editor().SetText("<p>ашибка</p>");
  PumpEvents(400);  // longer than the pause before a check: nothing comes of it
  EXPECT_EQ(Marked(), Words{});
  item->Check(true);
  RunCommand("SpellCheckItem");
  WaitChecked();
  EXPECT_EQ(Marked(), Words{"ашибка"});
}

TEST_F(SpellWindowTest, APageInWindows1251IsCheckedAsAnyOther) {
  TempFolder folder("spell-1251");
  const std::string path = folder.Path("page.html");
  Spit(path, encoding::Encode("<p title=\"Заголавок\">Текст с ашибкой и ёлкой</p>\n", encoding::Encoding::Windows1251));
  form->Documents().OpenFile(path);
  ASSERT_EQ(form->Documents().Encoding(), encoding::Encoding::Windows1251);
  WaitChecked();
  EXPECT_EQ(Marked(), (Words{"Заголавок", "ашибкой"}));
}

// The system's dictionaries, looked for in a folder of the test's own, so
// that none has been loaded by an earlier window of the process.
class DictionaryLoadTest : public SpellWindowTest {
 protected:
  void SetUp() override {
    for (const char* name : {"ru_RU.aff", "ru_RU.dic", "en_US.aff", "en_US.dic"})
      ASSERT_EQ(symlink((std::string("/usr/share/hunspell/") + name).c_str(), folder_.Path(name).c_str()), 0);
    setenv("DICPATH", folder_.Dir().c_str(), 1);
    SpellWindowTest::SetUp();
  }
  void TearDown() override {
    SpellWindowTest::TearDown();
    unsetenv("DICPATH");
  }
  TempFolder folder_{"spell-own"};
};

TEST_F(DictionaryLoadTest, EachDictionaryLoadsWhenAWordOfItsLettersComesToBeChecked) {
  PumpEvents(400);  // longer than the pause before a check
  EXPECT_EQ(spelling().LoadedDictionaries(), Words{}) << "loaded for an empty page";
  Check("<p>Ашибка в тексте</p>");
  EXPECT_EQ(Marked(), Words{"Ашибка"});
  EXPECT_EQ(spelling().LoadedDictionaries(), Words{"ru_RU"});
  Check("<p lang=\"en\">Ашибка in a sentanse</p>");
  EXPECT_EQ(Marked(), (Words{"Ашибка", "sentanse"}));
  EXPECT_EQ(spelling().LoadedDictionaries(), (Words{"ru_RU", "en_US"}));
}

// Without dictionaries: a window of its own, whose dictionaries are looked
// for in an empty folder.
class NoDictionariesTest : public MainWindowTest {
 protected:
  OwnSettings settings_;
  void SetUp() override {
    setenv("DICPATH", folder_.Dir().c_str(), 1);
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    unsetenv("DICPATH");
  }
  TempFolder folder_{"spell-none"};
};

TEST_F(NoDictionariesTest, CheckingIsOffAndTheItemSaysWhy) {
  ASSERT_TRUE(WaitFor([&] { return form->Spelling().Settled(); }));
  EXPECT_FALSE(form->Spelling().Ready());
  const wxMenuItem* item = form->MainMenu1->FindItem(TForm1::CommandId("SpellCheckItem"));
  EXPECT_EQ(Text(item->GetItemLabelText()), "Проверять орфографию (словари не установлены)");
  EXPECT_FALSE(item->IsChecked());
  EXPECT_FALSE(item->IsEnabled());
  editor().SetText("<p>ашибка</p>");
  PumpEvents(400);
  EXPECT_TRUE(editorspelling::Marks(editor()).empty());
}

}  // namespace
