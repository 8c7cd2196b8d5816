#pragma once
// The user's default web browser, with a seam for tests: a test installs a
// launcher, which then gets the address in place of the browser.
#include <functional>
#include <string>

namespace browser {

// Opens `url` in the default web browser: the desktop's handler of https
// addresses, whatever opens the type of file `url` names. False when there is
// none or it could not be started; nothing is said about it, not even on
// standard error: the caller says it in its own words.
bool Open(const std::string& url);

// For tests: `launcher` is called in place of the browser and its answer
// returned; an empty function removes it.
using Launcher = std::function<bool(const std::string& url)>;
void SetLauncher(Launcher launcher);

}  // namespace browser
