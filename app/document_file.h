#pragma once
// The document's side of its file: reading a file into the main editor and
// writing the editor's lines out, with the line end and the encoding of the
// last file read. The editor holds UTF-8: a page in one of the Russian code
// pages is decoded as it is read and encoded back as it is written, through
// tables that give every byte back as it was (encoding/). Bytes of any other
// page pass unchanged both ways.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/encoding.h"

class Editor;

class DocumentFile {
 public:
  explicit DocumentFile(Editor& editor);
  ~DocumentFile();
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  // Replaces the whole text with the file's lines, read in the encoding they
  // are found to be in (encoding::Detect); the document then counts as
  // unmodified. Unsaved changes are replaced as one undoable step, so Undo
  // brings them back; `undo_mark` goes into that step (Editor::AddUndoMark),
  // so that the caller can bring back what went with them. False with the
  // message in *error when the file cannot be read: the text, the line-end
  // record and the encoding are then unchanged.
  // kAgain reads the same file again after another program changed it: as
  // one undoable step whatever the modified flag, so that Undo shows the
  // text from before, and no step at all when nothing in it changed. A text
  // shown read-only (Editor::ShowAsMemo) has nothing to take back: it is loaded.
  enum class ReadMode { kOpen, kAgain };
  bool Read(const std::string& path, std::string* error, std::optional<int> undo_mark = std::nullopt,
            ReadMode mode = ReadMode::kOpen);

  // The same bytes read again in another encoding, as one undoable step that
  // holds `undo_mark`: not an edit, so an unmodified text stays unmodified.
  // UTF-8 is taken as raw bytes when the bytes are not UTF-8. False (and
  // nothing changed) when memory runs out.
  bool ReadAs(encoding::Encoding e, int undo_mark);

  // The bytes Save writes: every line followed by the recorded line end, in
  // the page's encoding; the file is `body` followed by `tail`. Whatever
  // writes the page (Save, the browser preview) takes its bytes from here.
  // For a UTF-8 page with LF line ends `body` is the editor's own text, good
  // until it changes. Throws std::bad_alloc when the bytes do not fit in memory.
  struct Bytes {
    std::string_view body;
    std::string_view tail;
    std::shared_ptr<const std::string> made;  // what `body` lies in when it had to be made
  };
  Bytes BytesToSave() const;
  // The same for a copy of the text (the editor's lines joined by LF), for a
  // thread other than the window's; `body` may lie in `text`.
  static Bytes BytesOf(std::string_view text, bool has_lines, bool crlf, encoding::Encoding e);

  // Writes BytesToSave(), atomically. False with the message in *error when
  // the file cannot be written; the old file is then whole. The modified flag
  // is not touched.
  bool Write(const std::string& path, std::string* error) const;

  // Whether the last file read held a CR LF pair: lines are then written with
  // CR LF, otherwise (and before any file is read) with LF.
  bool Crlf() const { return crlf_; }
  // For Undo and Redo of a Read, which bring back the record of their text.
  void SetCrlf(bool crlf) { crlf_ = crlf; }

  // The encoding the text is written in; UTF-8 before any file is read. Text
  // put into a page in a code page is kept to what the code page holds
  // (encoding::Fit). Setting it converts nothing: for Undo and Redo, and for
  // a new document.
  encoding::Encoding Encoding() const { return encoding_; }
  void SetEncoding(encoding::Encoding e);
  // Told of every change of the encoding.
  void OnEncodingChanged(std::function<void(encoding::Encoding)> listener) { encoding_listener_ = std::move(listener); }

 private:
  // The text replaces the editor's, as one step holding the mark or, with
  // nothing to bring back, without one; unfiltered, as it fits the encoding.
  // Without a step the text is spent: its memory goes as it goes in.
  void Put(std::string& joined_lines, bool has_lines, bool as_step, std::optional<int> undo_mark);
  // Whether the text, its line ends and its encoding are these already.
  bool Same(std::string_view joined_lines, bool has_lines, bool crlf, encoding::Encoding e) const;

  Editor& editor_;
  bool crlf_ = false;
  encoding::Encoding encoding_ = encoding::Encoding::Utf8;
  std::function<void(encoding::Encoding)> encoding_listener_;
};
