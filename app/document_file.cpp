#include "app/document_file.h"

#include <climits>
#include <new>

#include "platform/editor.h"
#include "platform/file_io.h"
#include "platform/large_text.h"
#include "platform/line_store.h"

namespace {
// The control counts positions in int.
constexpr std::size_t kLargestDocument = INT_MAX;
}  // namespace

DocumentFile::DocumentFile(Editor& editor) : editor_(editor) {}

DocumentFile::~DocumentFile() { editor_.SetInsertFilter({}); }

void DocumentFile::SetEncoding(encoding::Encoding e) {
  encoding_ = e;
  if (encoding::IsCodePage(e)) editor_.SetInsertFilter([e](std::string_view text) { return encoding::Fit(text, e); });
  else editor_.SetInsertFilter({});
  if (encoding_listener_) encoding_listener_(e);
}

void DocumentFile::Put(std::string& joined_lines, bool has_lines, bool as_step, std::optional<int> undo_mark) {
  // The text is in the new encoding already: no need to look at 50 MB for
  // characters it lacks.
  editor_.SetInsertFilter({});
  if (as_step) {
    Editor::UndoGroup step(editor_);
    editor_.Replace(joined_lines, has_lines);
    if (undo_mark) editor_.AddUndoMark(*undo_mark);
  } else {
    // Nothing unsaved to bring back: load without an undo copy of the text,
    // which halves the memory a big file takes; nor is the text held twice
    // while it goes in.
    editor_.Load(joined_lines, has_lines, [&joined_lines](std::size_t in) { largetext::Release(joined_lines, in); });
  }
}

// Memory may run out at any step: reading, splitting, decoding, or the editor
// making room, which it does before it changes any of the text.
bool DocumentFile::Read(const std::string& path, std::string* error, std::optional<int> undo_mark,
                        ReadMode mode) try {
  std::string bytes;
  if (!fileio::ReadWholeFile(path, &bytes, error, kLargestDocument)) return false;
  fileio::RemoveSaveLeftovers(path);  // what a save of it cut short by a kill left beside it
  const encoding::Encoding found = encoding::Detect(bytes);
  linestore::Lines lines = linestore::SplitLines(bytes);
  std::string().swap(bytes);  // a big file need not be held twice from here on
  // Line ends are ASCII in every code page, so the lines are the same before
  // and after decoding.
  if (encoding::IsCodePage(found)) lines.joined = encoding::Decode(lines.joined, found);
  const bool modified = editor_.Modified();
  if (mode == ReadMode::kAgain && !modified && Same(lines.joined, lines.has_lines, lines.crlf, found)) return true;
  const bool as_step = modified || mode == ReadMode::kAgain;
  try {
    const std::size_t revision = editor_.Revision();
    Put(lines.joined, lines.has_lines, as_step, undo_mark);
    if (as_step && editor_.Revision() == revision) Put(lines.joined, lines.has_lines, false, undo_mark);  // read-only
  } catch (const std::bad_alloc&) {
    SetEncoding(encoding_);  // the text stayed as it was, and so does its filter
    throw;
  }
  if (as_step) editor_.MarkUnmodified();
  crlf_ = lines.crlf;
  SetEncoding(found);
  return true;
} catch (const std::bad_alloc&) {
  *error = fileio::NoMemoryError(path);
  return false;
}

bool DocumentFile::Same(std::string_view joined_lines, bool has_lines, bool crlf, encoding::Encoding e) const {
  return e == encoding_ && crlf == crlf_ && has_lines == editor_.HasLines() && joined_lines == editor_.ContentView();
}

bool DocumentFile::ReadAs(encoding::Encoding e, int undo_mark) try {
  const std::string bytes = encoding::Encode(editor_.ContentView(), encoding_);
  if (e == encoding::Encoding::Utf8 && !encoding::IsValidUtf8(bytes)) e = encoding::Encoding::Bytes;
  const std::string text = encoding::Decode(bytes, e);
  const bool modified = editor_.Modified();
  try {
    // The same lines: the change bar keeps what it showed.
    editor_.SetInsertFilter({});
    Editor::UndoGroup step(editor_);
    editor_.Rewrite(text, editor_.HasLines());
    editor_.AddUndoMark(undo_mark);
  } catch (const std::bad_alloc&) {
    SetEncoding(encoding_);
    throw;
  }
  if (!modified) editor_.MarkUnmodified();
  SetEncoding(e);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

DocumentFile::Bytes DocumentFile::BytesToSave() const {
  return BytesOf(editor_.ContentView(), editor_.HasLines(), crlf_, encoding_);
}

DocumentFile::Bytes DocumentFile::BytesOf(std::string_view text, bool has_lines, bool crlf, encoding::Encoding e) {
  const std::string_view tail = has_lines ? (crlf ? "\r\n" : "\n") : "";
  std::shared_ptr<std::string> made;
  if (encoding::IsCodePage(e)) {
    made = std::make_shared<std::string>(encoding::Encode(text, e));
    text = *made;
  }
  // With LF line ends the text is the file but for the last line's end.
  if (!crlf) return {text, tail, made};
  std::string joined = linestore::JoinLines(text, has_lines, crlf);
  made = std::make_shared<std::string>(std::move(joined));
  return {*made, {}, made};
}

bool DocumentFile::Write(const std::string& path, std::string* error) const {
  Bytes bytes;
  try {
    bytes = BytesToSave();
  } catch (const std::bad_alloc&) {
    *error = fileio::CreateError(path);
    return false;
  }
  return fileio::WriteFileAtomically(path, {bytes.body, bytes.tail}, error);
}
