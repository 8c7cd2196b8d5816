#include "preview/preview_pane.h"

#include <string_view>
#include <utility>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include "preview/base.h"
#include "preview/engine.h"
#include "preview/engine_process.h"

namespace {

PreviewPane::EngineMaker& Maker() {
  static PreviewPane::EngineMaker maker;
  return maker;
}

// The address without its fragment: a link within the page adds one, and the
// page is still the copy.
std::string_view WithoutFragment(std::string_view url) { return url.substr(0, url.find('#')); }

}  // namespace

const char* const PreviewPane::kStarting = "Запуск просмотра…";
const char* const PreviewPane::kNoEngine = "Просмотр недоступен: не удалось запустить движок браузера.";
const char* const PreviewPane::kEnded = "Просмотр прервался: процесс браузера завершился.";

void PreviewPane::SetEngineMaker(EngineMaker make) { Maker() = std::move(make); }

PreviewPane::PreviewPane(wxWindow* parent, PagePreview& copy)
    : wxPanel(parent, wxID_ANY), copy_(copy), url_(preview::FileUrl(copy.CopyPath())) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  message_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(kStarting));
  sizer->Add(message_, 0, wxALL, 8);
  holder_ = new wxPanel(this, wxID_ANY);
  holder_->Hide();
  holder_->SetSizer(new wxBoxSizer(wxVERTICAL));
  sizer->Add(holder_, 1, wxEXPAND);
  // The first engine takes a while to make, in parts that each block the
  // window: one part at each idle time, after the pane is drawn and what the
  // user did meanwhile is handled.
  Bind(wxEVT_IDLE, &PreviewPane::NextPart, this);
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::NextPart(wxIdleEvent& event) {
  if (part_ < preview::kEngineParts && !Maker()) {
    preview::PrepareEngine(part_++);
  } else if (engine_ == Engine::Starting) {
    MakeEngine();
  } else {
    Unbind(wxEVT_IDLE, &PreviewPane::NextPart, this);
    if (engine_ == Engine::Made && !given_up_) Say(nullptr);  // the toolkit sets the engine's window up now
    return;
  }
  event.RequestMore();
}

void PreviewPane::MakeEngine() {
  if (Maker()) view_ = Maker()(holder_);
  else view_ = preview::NewEngine(holder_);
  if (!view_) {
    engine_ = Engine::Failed;
    Say(kNoEngine);
    return;
  }
  engine_ = Engine::Made;
  holder_->GetSizer()->Add(view_, 1, wxEXPAND);
  view_->Bind(wxEventTypeTag<wxWebViewEvent>(preview::EngineLoadedEvent()), &PreviewPane::Loaded, this);
  watch_ = std::make_unique<preview::ProcessWatch>(view_, [this] { ProcessEnded(); });
  if (written_) LoadCopy();
}

void PreviewPane::Say(const char* line) {
  if (line) message_->SetLabel(wxString::FromUTF8(line));
  message_->Show(line != nullptr);
  holder_->Show(line == nullptr);
  Layout();
}

std::string PreviewPane::Said() const { return message_->IsShown() ? message_->GetLabel().utf8_string() : ""; }

void PreviewPane::ShowPage(const PagePreview::Page& page, const std::string& page_path, const std::string& charset) {
  if (engine_ == Engine::Failed) return;
  std::string error;
  // A copy that cannot be written leaves the last one up: the pane has no
  // box to say so, and F9 says it when asked.
  if (!copy_.WritePaneCopy(page, page_path, charset, &error)) return;
  written_ = true;
  if (!view_) return;  // loaded once the engine is made
  if (given_up_) {
    // Another page may not end the engine's process; the time of the last
    // end is kept, so that one that does is given up on at once.
    given_up_ = false;
    Say(nullptr);
  }
  if (loading_) {
    again_ = true;  // the engine may have read the copy before this one
    return;
  }
  LoadCopy();
}

void PreviewPane::LoadCopy() {
  loading_ = true;
  again_ = false;
  // Reloading keeps the page scrolled where it was, and the engine keeps the
  // old one drawn until the new one can be; a link followed elsewhere goes
  // back to the copy, from its top.
  if (shown_ && WithoutFragment(view_->GetCurrentURL().utf8_string()) == url_) view_->Reload();
  else view_->LoadURL(wxString::FromUTF8(url_));
}

void PreviewPane::Loaded(wxWebViewEvent& event) {
  if (!loading_ || WithoutFragment(event.GetURL().utf8_string()) != url_) return;  // about:blank, or a link's page
  loading_ = false;
  shown_ = true;
  if (again_) {
    LoadCopy();
    return;
  }
  if (line_) ShowLine(std::exchange(line_, 0));
  if (loaded_listener_) loaded_listener_();
}

void PreviewPane::ProcessEnded() {
  loading_ = false;  // the load under way, if any, ended with it
  // Loading again starts another process, from the event loop rather than
  // inside the engine's notice.
  CallAfter([this] {
    const auto now = std::chrono::steady_clock::now();
    const bool again = ended_ && now - *ended_ < kEndedAgain;
    ended_ = now;
    if (again) {
      given_up_ = true;
      Say(kEnded);
    } else if (written_ && !loading_) {
      LoadCopy();
    }
  });
}

void PreviewPane::ShowLine(std::size_t line) {
  if (!view_ || given_up_ || loading_ || !shown_) {
    line_ = line;  // the page loading is not the one the line is in yet
    return;
  }
  // The copy's own script scrolls (preview/base.h); a link followed
  // elsewhere has left it.
  if (WithoutFragment(view_->GetCurrentURL().utf8_string()) != url_) return;
  view_->LoadURL(wxString::FromUTF8(url_ + "#" + std::string(preview::kLineFragment) + std::to_string(line)));
}
