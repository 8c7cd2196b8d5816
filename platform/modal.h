#pragma once
// Modal boxes and file dialogs, with a seam for tests: a test installs an
// answerer, which then sees what would have been shown and gives the answer,
// so that no modal loop blocks it. Without an answerer the real thing shows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class wxWindow;
class wxFileDialog;
class wxMessageDialog;

namespace modal {

enum class BoxKind { Error, Message };

// Shows a box with an OK button: an error box, or a plain message box.
void ShowBox(wxWindow* parent, BoxKind kind, const std::string& text);

// The box ShowBox shows, built and not shown: its title says its kind
// ("Ошибка" or "zelto"), its icon too.
std::unique_ptr<wxMessageDialog> MakeBox(wxWindow* parent, BoxKind kind, const std::string& text);

// Runs a file dialog; the chosen path, or nothing when the user cancelled.
std::optional<std::string> RunFileDialog(wxFileDialog& dialog);

// Answerers for tests. A file-dialog answerer gets the dialog, so that it can
// look at its settings, and returns the path to deliver or nothing to cancel.
using BoxAnswerer = std::function<void(BoxKind kind, const std::string& text)>;
using FileDialogAnswerer = std::function<std::optional<std::string>(wxFileDialog& dialog)>;
void SetBoxAnswerer(BoxAnswerer answerer);        // an empty function removes it
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

}  // namespace modal
