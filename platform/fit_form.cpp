/*
 * Enlarges controls whose given sizes are too small for their text. Some functions resize or move
 * controls at once; OneWidth, RoomFor and ToCaption only set minimum sizes, which count when a
 * sizer next lays the form out. FitToControls therefore belongs after them.
 */
#include "platform/fit_form.h"

#include <algorithm>
#include <vector>
#include <wx/anybutton.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace fitform {

void MakeRoom(wxWindow* panel) {
  std::vector<wxWindow*> row;
  std::vector<wxRect> labels;
  for (wxWindow* child : panel->GetChildren()) {
    if (dynamic_cast<wxAnyButton*>(child)) row.push_back(child);
    else labels.push_back(child->GetRect());
  }
  // Left to right order matters: `right` carries each button's end to the next, so a button given
  // x 70 after one whose last column is 80 starts at 81.
  std::sort(row.begin(), row.end(), [](wxWindow* a, wxWindow* b) { return a->GetPosition().x < b->GetPosition().x; });
  int right = 0;
  int bottom = 0;
  for (const wxRect& label : labels) bottom = std::max(bottom, label.GetBottom() + 1);
  for (wxWindow* w : row) {
    const wxRect given = w->GetRect();
    const wxSize need = w->GetBestSize();
    wxRect placed(std::max(given.x, right), given.y, std::max(given.width, need.x), std::max(given.height, need.y));
    // GetBottom is the last row inside the rectangle, so a label at y 20, 15 high, sends the
    // button to y 35.
    for (const wxRect& label : labels)
      if (placed.Intersects(label)) placed.y = label.GetBottom() + 1;
    w->SetSize(placed);
    right = placed.GetRight() + 1;
    bottom = std::max(bottom, placed.GetBottom() + 1);
  }
  const wxSize min = panel->GetMinSize();
  panel->SetMinSize(wxSize(min.x, std::max(min.y, bottom)));
}

void Widen(wxWindow* control, int limit) {
  // The limit wins: at x 100 with limit 180, a wanted width of 120 becomes 80.
  const int room = limit - control->GetPosition().x;
  const int wanted = std::max(control->GetSize().x, control->GetBestSize().x);
  control->SetSize(std::min(room, wanted), control->GetSize().y);
}

void GrowToText(wxStaticText* label) {
  const wxSize text = label->GetTextExtent(label->GetLabel());
  wxSize size = label->GetSize();
  size.IncTo(text);
  label->SetSize(size);
}

wxSize ToText(wxWindow* label) {
  const wxSize best = label->GetBestSize();
  label->SetSize(best);
  return best;
}

void FitToControls(wxWindow* form) { form->GetSizer()->Fit(form); }

void OneWidth(std::initializer_list<wxWindow*> controls) {
  int width = 0;
  for (wxWindow* c : controls) width = std::max(width, c->GetBestSize().x);
  for (wxWindow* c : controls) c->SetMinSize(wxSize(width, -1));
}

void RoomFor(wxWindow* control, const wxString& text) {
  const int width = control->GetTextExtent(text).x;
  if (width > control->GetMinSize().x) control->SetMinSize(wxSize(width, control->GetMinSize().y));
}

void ToCaption(wxWindow* control, int height) {
  const wxSize best = control->GetBestSize();
  // A best size of 20 by 30 with height -1 gives 30 by 30.
  const int high = height < 0 ? best.y : height;
  control->SetMinSize(wxSize(std::max(best.x, high), high));
}

}  // namespace fitform
