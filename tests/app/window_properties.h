#pragma once
// What an X window's properties say of a window of ours, as the window
// manager and the toolkit set them (apart from the tests, for the X headers'
// macros).
#include <string>
#include <vector>

class wxWindow;

// A property of 32-bit items: empty while there is none.
std::vector<unsigned long> WindowProperty(wxWindow* window, const char* name);

// The names of the atoms in a property of atoms.
std::vector<std::string> WindowAtoms(wxWindow* window, const char* name);
