#include "app/document_file.h"

#include <climits>
#include <new>

#include "platform/editor.h"
#include "platform/file_io.h"
#include "platform/line_store.h"

namespace {
// The control counts positions in int.
constexpr std::size_t kLargestDocument = INT_MAX;
}  // namespace

// Memory may run out at any step: reading, splitting, or the editor making
// room, which it does before it changes any of the text.
bool DocumentFile::Read(const std::string& path, std::string* error, std::optional<int> undo_mark) try {
  std::string bytes;
  if (!fileio::ReadWholeFile(path, &bytes, error, kLargestDocument)) return false;
  const linestore::Lines lines = linestore::SplitLines(bytes);
  std::string().swap(bytes);  // a big file need not be held twice from here on
  if (editor_.Modified()) {
    {
      Editor::UndoGroup step(editor_);
      editor_.Replace(lines.joined, lines.has_lines);
      if (undo_mark) editor_.AddUndoMark(*undo_mark);
    }
    editor_.MarkUnmodified();
  } else {
    // Nothing unsaved to bring back: load without an undo copy of the text,
    // which halves the memory a big file takes.
    editor_.Load(lines.joined, lines.has_lines);
  }
  crlf_ = lines.crlf;
  return true;
} catch (const std::bad_alloc&) {
  *error = fileio::NoMemoryError(path);
  return false;
}

bool DocumentFile::Write(const std::string& path, std::string* error) const try {
  return FileBytes([&](std::string_view lines, std::string_view last_end) {
    return fileio::WriteFileAtomically(path, {lines, last_end}, error);
  });
} catch (const std::bad_alloc&) {
  *error = fileio::CreateError(path);
  return false;
}

bool DocumentFile::FileBytes(const BytesUser& use) const {
  // With LF line ends the editor's text is the file but for the last line's
  // end: it goes straight from the control, without a copy.
  if (!crlf_) return use(editor_.ContentView(), editor_.HasLines() ? "\n" : "");
  return use(linestore::JoinLines(editor_.ContentView(), editor_.HasLines(), crlf_), {});
}
