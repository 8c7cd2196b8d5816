#pragma once
// Keys typed ahead of a closing dialog. The X server gives each key to the
// window that has the focus when the key comes, not when the program reads
// it: a fast typist's keys after the Enter that closes a dialog reach the
// dialog while the program is still busy with the Enter, and the toolkit drops
// them once the dialog is down. They belong to the window that takes over.

class wxDialog;

namespace typedahead {

// From now on, keys that reach a window of ours that is no longer shown go to
// the window it belongs to (a dialog's owner). Once is enough; more calls do
// nothing. Only on X11.
void FollowClosedDialogs();

// Before `dialog` goes down: the keyboard goes to the window it belongs to at
// once, so that keys coming while the window manager is still choosing the
// next window are not lost. Only on X11, and only while `dialog` has it.
void HandKeysToOwner(wxDialog& dialog);

}  // namespace typedahead
