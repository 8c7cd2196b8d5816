#pragma once
// What zelto keeps between runs for its own additions (toggles, sizes, the
// recent files): one file, $XDG_CONFIG_HOME/zelto/zelto.conf
// (~/.config/zelto/ by default), private to the user. Each value is read
// again when asked for and written at once, so that several zelto windows
// share one set and a crash loses nothing. Nothing is written until a value
// is set, and a file that cannot be read or written gives the defaults.
#include <memory>
#include <string>

class wxFileConfig;

namespace settings {

// $XDG_CONFIG_HOME/zelto, or ~/.config/zelto.
std::string Folder();
// The settings file in it.
std::string File();
// Makes the folder, private, if it is not there yet.
void MakeFolder();

// The file opened at `group` ("/RecentFiles"); the caller flushes what it changes.
std::unique_ptr<wxFileConfig> Open(const char* group);

// One value under "/Settings"; `key` is a plain name ("CloseTags").
bool ReadBool(const char* key, bool fallback);
void WriteBool(const char* key, bool value);
long ReadLong(const char* key, long fallback);
void WriteLong(const char* key, long value);

}  // namespace settings
