// Restoring a text from a recovery copy: one of DocumentCommands' jobs.
#include "app/document_commands.h"
#include "platform/editor.h"
#include "platform/line_store.h"

void DocumentCommands::Restore(const std::string& name, std::string_view page, encoding::Encoding e, bool crlf) {
  // The file's own text first, which Undo brings back; read silently: a file
  // gone meanwhile is what the copy is there for.
  std::string ignored;
  const FileState before = State();
  const int mark = static_cast<int>(file_steps_.size());
  if (!name.empty() && file_.Read(name, &ignored, mark)) {
    if (editor_.CanUndo()) file_steps_.push_back({before, State()});
    else file_steps_.clear();
  } else {
    New();
  }
  current_file_name_ = name;
  const FileState file_state = State();
  // The page's bytes as the editor holds them: line ends as LF, decoded.
  linestore::Lines lines = linestore::SplitLines(page);
  if (encoding::IsCodePage(e)) lines.joined = encoding::Decode(lines.joined, e);
  // Decoded text fits its code page: no need to look at every character.
  file_.SetEncoding(encoding::Encoding::Utf8);
  {
    Editor::UndoGroup step(editor_);
    editor_.Replace(lines.joined, lines.has_lines);
    AddFileStep({file_state, {name, crlf, e}});
  }
  file_.SetCrlf(crlf);
  file_.SetEncoding(e);
}
