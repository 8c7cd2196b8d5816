#pragma once
// Memory that runs out in the middle of a command ends in a message, not in
// the end of the program: the text stays open and can still be saved. The
// commands that read a file say which file; this is the net under the rest.
class wxWindow;

// To be called while an exception is being handled: shows the message over
// `parent` and returns true when it is std::bad_alloc, false for any other.
bool ReportOutOfMemory(wxWindow* parent);

// The message shown.
inline constexpr const char* kOutOfMemoryMessage = "Не хватает памяти для этой команды";
