#pragma once
// The document's side of its file: reading a file into the main editor and
// writing the editor's lines out, with the line end of the last file read.
// Bytes pass unchanged both ways; only line ends are read and written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Editor;

class DocumentFile {
 public:
  explicit DocumentFile(Editor& editor) : editor_(editor) {}

  // Replaces the whole text with the file's lines; the document then counts as
  // unmodified. Unsaved changes are replaced as one undoable step, so Undo
  // brings them back; `undo_mark` goes into that step (Editor::AddUndoMark),
  // so that the caller can bring back what went with them. False with the
  // message in *error when the file cannot be read: the text and the line-end
  // record are then unchanged.
  bool Read(const std::string& path, std::string* error, std::optional<int> undo_mark = std::nullopt);

  // Writes FileBytes atomically. False with the message in *error when the
  // file cannot be written; the old file is then whole. The modified flag is
  // not touched.
  bool Write(const std::string& path, std::string* error) const;

  // The bytes a file of the text holds: every line followed by the recorded
  // line end. Save writes them and the browser preview shows them. They go to
  // `use` in two pieces, one after the other, good for the call only; its
  // answer is returned. Throws std::bad_alloc when they do not fit in memory.
  using BytesUser = std::function<bool(std::string_view lines, std::string_view last_end)>;
  bool FileBytes(const BytesUser& use) const;

  // Whether the last file read held a CR LF pair: lines are then written with
  // CR LF, otherwise (and before any file is read) with LF.
  bool Crlf() const { return crlf_; }
  // For Undo and Redo of a Read, which bring back the record of their text.
  void SetCrlf(bool crlf) { crlf_ = crlf; }

 private:
  Editor& editor_;
  bool crlf_ = false;
};
