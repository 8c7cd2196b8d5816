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

bool DocumentFile::Read(const std::string& path, std::string* error) {
  std::string bytes;
  if (!fileio::ReadWholeFile(path, &bytes, error, kLargestDocument)) return false;
  linestore::Lines lines;
  try {
    lines = linestore::SplitLines(bytes);
    std::string().swap(bytes);  // a big file need not be held twice from here on
    if (editor_.Modified()) {
      editor_.Replace(lines.joined, lines.has_lines);
      editor_.MarkUnmodified();
    } else {
      // Nothing unsaved to bring back: load without an undo copy of the text,
      // which halves the memory a big file takes.
      editor_.Load(lines.joined, lines.has_lines);
    }
  } catch (const std::bad_alloc&) {
    // The editor makes room for the text before it changes any, so it is as it was.
    *error = fileio::NoMemoryError(path);
    return false;
  }
  crlf_ = lines.crlf;
  return true;
}

bool DocumentFile::Write(const std::string& path, std::string* error) const {
  // With LF line ends the editor's text is the file but for the last line's
  // end: it is written straight from the control, without a copy.
  if (!crlf_)
    return fileio::WriteFileAtomically(path, {editor_.ContentView(), editor_.HasLines() ? "\n" : ""}, error);
  std::string bytes;
  try {
    bytes = linestore::JoinLines(editor_.ContentView(), editor_.HasLines(), crlf_);
  } catch (const std::bad_alloc&) {
    *error = fileio::CreateError(path);
    return false;
  }
  return fileio::WriteFileAtomically(path, bytes, error);
}
