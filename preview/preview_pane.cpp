#include "preview/preview_pane.h"

#include <string_view>
#include <utility>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include "preview/base.h"
#include "preview/engine.h"

namespace {

PreviewPane::EngineMaker& Maker() {
  static PreviewPane::EngineMaker maker;
  return maker;
}

wxWebView* MakeEngine(wxWindow* parent) {
  if (Maker()) return Maker()(parent);
  return preview::NewEngine(parent);
}

// The address without its fragment: a link within the page adds one, and the
// page is still the copy.
std::string_view WithoutFragment(std::string_view url) { return url.substr(0, url.find('#')); }

}  // namespace

const char* const PreviewPane::kNoEngine = "Просмотр недоступен: не удалось запустить движок браузера.";

void PreviewPane::SetEngineMaker(EngineMaker make) { Maker() = std::move(make); }

PreviewPane::PreviewPane(wxWindow* parent, PagePreview& copy)
    : wxPanel(parent, wxID_ANY), copy_(copy), url_(preview::FileUrl(copy.CopyPath())) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  view_ = MakeEngine(this);
  if (!view_) {
    SayNoEngine();
    return;
  }
  sizer->Add(view_, 1, wxEXPAND);
  view_->Bind(wxEventTypeTag<wxWebViewEvent>(preview::EngineLoadedEvent()), &PreviewPane::Loaded, this);
}

void PreviewPane::SayNoEngine() {
  message_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(kNoEngine));
  GetSizer()->Add(message_, 0, wxALL, 8);
  Layout();
}

void PreviewPane::ShowPage(const PagePreview::Page& page, const std::string& page_path, const std::string& charset) {
  if (!view_) return;
  std::string error;
  // A copy that cannot be written leaves the last one up: the pane has no
  // box to say so, and F9 says it when asked.
  if (!copy_.WritePaneCopy(page, page_path, charset, &error)) return;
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

void PreviewPane::ShowLine(std::size_t line) {
  if (!view_) return;
  if (loading_ || !shown_) {
    line_ = line;  // the page loading is not the one the line is in yet
    return;
  }
  // The copy's own script scrolls (preview/base.h); a link followed
  // elsewhere has left it.
  if (WithoutFragment(view_->GetCurrentURL().utf8_string()) != url_) return;
  view_->LoadURL(wxString::FromUTF8(url_ + "#" + std::string(preview::kLineFragment) + std::to_string(line)));
}
