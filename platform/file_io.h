#pragma once
// Whole files in and out, as bytes. Reading takes every byte as it is; writing
// is atomic: the new bytes go to a temporary file beside the target, which then
// replaces it, so a failed write leaves the old file whole. No wx header: the
// converter and the tests use it alone.
#include <cstddef>
#include <limits>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fileio {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The messages for a file that cannot be read and one that cannot be written.
std::string OpenError(const std::string& path);    // Unable to open file "PATH"
std::string CreateError(const std::string& path);  // Unable to create file "PATH"
std::string OutOfMemoryError(const std::string& path);  // Not enough memory to open file "PATH"

// Reads the whole of a regular file into *bytes. A missing file, a folder, a
// device, a pipe, no permission, or more than `limit` bytes give false and
// OpenError(path) in *error; memory running out gives OutOfMemoryError(path).
// *bytes is then left as it was, and *reason, when asked for, says why in a
// few words for a command line: the system's ("No such file or directory",
// "Is a directory"), "Not a regular file" or "File too large"; empty when
// memory ran out.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error,
                   std::size_t limit = kNoLimit, std::string* reason = nullptr);
// The same for the rest of an open stream such as standard input, which may
// be a pipe or a terminal; `name` stands for it in the messages.
bool ReadWholeStream(int fd, const std::string& name, std::string* bytes, std::string* error,
                     std::size_t limit = kNoLimit, std::string* reason = nullptr);

// Writes `bytes` as the whole file at `path`: to a temporary file in the same
// folder, flushed to disk, then renamed over the target. A symlink is followed
// and its target written; an existing file keeps its permissions (and, where
// allowed, its owner). On failure the old file is untouched, no temporary file
// is left, and the result is false with CreateError(path) in *error.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);
// The same for a file made of several pieces, written one after another.
bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces,
                         std::string* error);

}  // namespace fileio
