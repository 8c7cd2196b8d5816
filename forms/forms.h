#pragma once
// Registers the compiled-in form descriptions; call once before any window is made.
void LoadForms();
