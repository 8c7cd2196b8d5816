/*
 * Each read or write opens the one settings file anew through Open and drops the wxFileConfig
 * afterwards, so no value is cached here between calls. The typed functions forward to two
 * templates: Read asks for one key with a fallback, while Write makes the folder, lets a callback
 * change the config and flushes it.
 */
#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <wx/fileconf.h>
#include <wx/log.h>

namespace settings {

namespace {

constexpr const char* kGroup = "/Settings";

template <class Change>
void Write(Change change) {
  wxLogNull quiet;  // a value that cannot be kept is no reason to stop the work
  MakeFolder();
  std::unique_ptr<wxFileConfig> config = Open(kGroup);
  change(*config);
  config->Flush();
}

template <class T>
T Read(const char* key, T fallback) {
  wxLogNull quiet;
  T value = fallback;
  Open(kGroup)->Read(key, &value, fallback);
  return value;
}

template <class T>
void WriteValue(const char* key, T value) {
  Write([&](wxFileConfig& config) { config.Write(key, value); });
}

}  // namespace

std::string Folder() {
  // The desktop's rule takes an absolute $XDG_CONFIG_HOME only.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative value such as "conf" is passed over, and the path is built from HOME instead.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zelto";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/zelto";
}

std::string File() { return Folder() + "/zelto.conf"; }

void MakeFolder() {
  std::error_code ignored;
  // True only when the folder was made just now, so one already there keeps its permissions.
  if (std::filesystem::create_directories(Folder(), ignored)) ::chmod(Folder().c_str(), 0700);
}

std::unique_ptr<wxFileConfig> Open(const char* group) {
  auto config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxString::FromUTF8(File()),
                                               wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
  // Must be set before the flush that writes the file, since it acts only then.
  config->SetUmask(0077);  // private, as all zelto keeps of the user's work
  config->SetPath(group);
  return config;
}

bool ReadBool(const char* key, bool fallback) { return Read(key, fallback); }
void WriteBool(const char* key, bool value) { WriteValue(key, value); }
long ReadLong(const char* key, long fallback) { return Read(key, fallback); }
void WriteLong(const char* key, long value) { WriteValue(key, value); }

}  // namespace settings
