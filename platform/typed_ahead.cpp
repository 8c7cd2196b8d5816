#include "platform/typed_ahead.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/extensions/XInput2.h>
#include <wx/dialog.h>

namespace typedahead {

namespace {

// The shown window that a hidden window's keys go to: its owner, or its
// owner's owner when that is hidden too.
GdkWindow* Heir(GdkWindow* window) {
  GdkWindow* top = gdk_window_get_toplevel(window);
  while (top && !gdk_window_is_visible(top)) {
    gpointer widget = nullptr;
    gdk_window_get_user_data(top, &widget);
    if (!GTK_IS_WINDOW(widget)) return nullptr;
    GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(widget));
    if (!owner) return nullptr;
    top = gtk_widget_get_window(GTK_WIDGET(owner));
  }
  return top == gdk_window_get_toplevel(window) ? nullptr : top;
}

// Runs on every event from the server before the toolkit reads it.
GdkFilterReturn Redirect(GdkXEvent* raw, GdkEvent*, gpointer) {
  auto* xevent = static_cast<XEvent*>(raw);
  if (xevent->type != GenericEvent || !xevent->xcookie.data) return GDK_FILTER_CONTINUE;
  const int kind = xevent->xcookie.evtype;
  if (kind != XI_KeyPress && kind != XI_KeyRelease) return GDK_FILTER_CONTINUE;
  auto* key = static_cast<XIDeviceEvent*>(xevent->xcookie.data);
  GdkWindow* window = gdk_x11_window_lookup_for_display(gdk_display_get_default(), key->event);
  if (!window) return GDK_FILTER_CONTINUE;
  if (GdkWindow* heir = Heir(window)) key->event = GDK_WINDOW_XID(heir);
  return GDK_FILTER_CONTINUE;
}

}  // namespace

void FollowClosedDialogs() {
  static bool following = false;
  if (following) return;
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  gdk_window_add_filter(nullptr, Redirect, nullptr);
  following = true;
}

void HandKeysToOwner(wxDialog& dialog) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display) || !dialog.IsActive()) return;
  GtkWidget* widget = dialog.GetHandle();
  if (!GTK_IS_WINDOW(widget)) return;
  GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(widget));
  GdkWindow* target = owner ? gtk_widget_get_window(GTK_WIDGET(owner)) : nullptr;
  if (!target || !gdk_window_is_visible(target)) return;
  // Allowed by the conventions while a window of ours has the focus; the
  // window manager sees the focus move and follows.
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(target), RevertToParent, CurrentTime);
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace typedahead
