#pragma once
// The user's default web browser, with a seam for tests: a test installs a
// launcher, which then gets the address in place of the browser.
#include <functional>
#include <string>

namespace browser {

// Opens `url` in the default browser (through the desktop's handler for its
// scheme and type); false when no browser could be started. The toolkit's own
// error box about it is kept quiet: the caller says it in its own words.
bool Open(const std::string& url);

// For tests: `launcher` is called in place of the browser and its answer
// returned; an empty function removes it.
using Launcher = std::function<bool(const std::string& url)>;
void SetLauncher(Launcher launcher);

}  // namespace browser
