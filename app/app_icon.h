#pragma once
// zelto's own icon for its windows: `SetIcons(ZeltoIcons())` on a frame or a
// dialog lets the window manager pick the size it shows.
#include <wx/iconbndl.h>

// Every size the program carries (16 to 256 pixels), decoded from the PNGs
// compiled in; empty only if they cannot be decoded.
wxIconBundle ZeltoIcons();
