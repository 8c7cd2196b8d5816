/*
 * Asks the X server for a window's properties through Xlib. WindowAtoms builds on WindowProperty
 * and turns each item it returns into the name of an atom.
 */
#include "tests/app/window_properties.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

std::vector<unsigned long> WindowProperty(wxWindow* window, const char* name) {
  Display* display = gdk_x11_get_default_xdisplay();
  GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
  std::vector<unsigned long> items;
  // A widget that is not realized yet has no GdkWindow, and so no X id to ask about.
  if (!gdk) return items;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // Xlib hands 32-bit items over as longs.
  if (XGetWindowProperty(display, gdk_x11_window_get_xid(gdk), XInternAtom(display, name, False), 0, 64, False,
                         AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      format == 32)
    items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
  // Xlib allocates the buffer, also for a format other than 32, so it is freed whether or not it
  // was copied.
  if (data) XFree(data);
  return items;
}

std::vector<std::string> WindowAtoms(wxWindow* window, const char* name) {
  std::vector<std::string> names;
  for (const unsigned long atom : WindowProperty(window, name)) {
    char* atom_name = XGetAtomName(gdk_x11_get_default_xdisplay(), atom);
    names.emplace_back(atom_name ? atom_name : "");
    if (atom_name) XFree(atom_name);
  }
  return names;
}
