#include "platform/centered_message.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "platform/fit_form.h"

namespace {

struct KindLook {
  MsgDlgType kind;
  const char* title;
  const char* art;
};

const KindLook kLooks[] = {
    {MsgDlgType::Warning, "Предупреждение", wxART_WARNING},
    {MsgDlgType::Error, "Ошибка", wxART_ERROR},
    {MsgDlgType::Information, "Информация", wxART_INFORMATION},
    {MsgDlgType::Confirmation, "Подтверждение", wxART_QUESTION},
    {MsgDlgType::Custom, "zelto", wxART_INFORMATION},
};

struct ButtonId {
  MsgDlgButton button;
  int id;
};

const ButtonId kButtons[] = {
    {mbYes, wxID_YES},
    {mbNo, wxID_NO},
    {mbOK, wxID_OK},
    {mbCancel, wxID_CANCEL},
};

class TMessageDlg : public wxDialog {
 public:
  TMessageDlg(wxWindow* parent, const std::string& text, MsgDlgType kind, unsigned buttons) {
    wxXmlResource::Get()->LoadDialog(this, parent, "TMessageDlg");
    for (const KindLook& look : kLooks) {
      if (look.kind != kind) continue;
      SetTitle(wxString::FromUTF8(look.title));
      XRCCTRL(*this, "Image", wxStaticBitmap)->SetBitmap(wxArtProvider::GetBitmap(look.art, wxART_MESSAGE_BOX));
    }
    auto* message = XRCCTRL(*this, "Message", wxStaticText);
    message->SetLabel(wxString::FromUTF8(text));
    message->Wrap(FromDIP(420));
    bool first = true;
    for (const ButtonId& b : kButtons) {
      wxWindow* button = FindWindow(b.id);
      if (!button) continue;
      // The toolkit's caption for the button in the desktop's language
      // ("Да", "Нет", "Отмена"). Set while the button has no stock id: with
      // one, GTK draws its own stock caption instead ("Отменить").
      button->SetId(wxID_NONE);
      button->SetLabel(wxGetStockLabel(b.id));
      button->SetId(b.id);
      button->Show((buttons & b.button) != 0);
      if ((buttons & b.button) && first) {
        // The first button is the default, as in the stock boxes.
        static_cast<wxButton*>(button)->SetDefault();
        button->SetFocus();
        first = false;
      }
      // wxDialog itself ends the modal loop for OK and Cancel only.
      if (b.id == wxID_YES || b.id == wxID_NO)
        button->Bind(wxEVT_BUTTON, [this, id = b.id](wxCommandEvent&) { EndModal(id); });
    }
    SetEscapeId(wxID_CANCEL);
    fitform::FitToControls(this);
  }
};

ScreenRect RectOf(const wxRect& r) { return ScreenRect{r.x, r.y, r.width, r.height}; }

// Whether the window is shown as the toolkit underneath sees it. The wx flag
// alone can lie: a window hidden right after it was shown is marked shown
// again when the server's late news of the first mapping arrives, and would
// put the box over a 2x1 window in the screen's corner.
bool IsShown(wxWindow* top) {
  if (!top || !top->IsShown()) return false;
#ifdef __WXGTK__
  if (GtkWidget* widget = top->GetHandle()) return gtk_widget_get_visible(widget);
#endif
  return true;
}

// The window the box is centred over: the active one (on GTK the one holding
// the focus), else the main window; none when neither is shown.
wxWindow* ActiveWindow() {
  wxWindow* active = wxGetActiveWindow();
  if (active) active = wxGetTopLevelParent(active);
  if (!IsShown(active)) active = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  return IsShown(active) ? active : nullptr;
}

}  // namespace

ScreenRect CenteredOver(const ScreenRect& over, int width, int height) {
  return ScreenRect{over.width / 2 + over.left - width / 2, over.height / 2 + over.top - height / 2, width, height};
}

int CenteredMessageDlg(const std::string& text, MsgDlgType kind, unsigned buttons, int help_context) {
  wxWindow* active = ActiveWindow();
  const ScreenRect over = RectOf(active ? active->GetRect() : wxDisplay(0u).GetClientArea());
  // On the stack: the box is freed on every way out, an exception included.
  TMessageDlg box(active, text, kind, buttons);
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
    box.SetIcons(top->GetIcons());
  const wxSize size = box.GetSize();
  const ScreenRect placed = CenteredOver(over, size.x, size.y);
  // -1 is a place like any other here, not "leave as it is".
  box.Move(placed.left, placed.top, wxSIZE_ALLOW_MINUS_ONE);
  // The frame the window manager draws around the box is only guessed until
  // the box is shown; once its real size is known, centre it again.
  box.Bind(wxEVT_SIZE, [&box, over](wxSizeEvent& e) {
    const ScreenRect again = CenteredOver(over, box.GetSize().x, box.GetSize().y);
    if (box.GetPosition() != wxPoint(again.left, again.top)) box.Move(again.left, again.top, wxSIZE_ALLOW_MINUS_ONE);
    e.Skip();
  });
  if (const auto answer = modal::AnswerMessageDlg({text, kind, buttons, help_context, over, placed}, box))
    return *answer;
  return box.ShowModal();
}
