#include "app/document_commands.h"

#include "platform/editor.h"

// Placeholder until the document commands are built.
DocumentCommands::DocumentCommands(wxWindow* owner, Editor& editor, wxFileDialog& open_dialog,
                                   wxFileDialog& save_dialog)
    : owner_(owner), editor_(editor), open_dialog_(open_dialog), save_dialog_(save_dialog) {}

void DocumentCommands::New() { editor_.ClearAll(); }
void DocumentCommands::Open() {}
void DocumentCommands::Save() {}
void DocumentCommands::SaveAs() {}
void DocumentCommands::Clear() { editor_.ClearAll(); }
bool DocumentCommands::MayClose() { return true; }
