/*
 * Makes an open file's extended attributes match those of a file named by path. Both sets are read
 * into maps before anything changes, so a failed read leaves the open file as it was. Then names
 * the source lacks are removed and values that are missing or different are set; a failure there
 * keeps the changes already made.
 */
#include "platform/file_attributes.h"

#include <cerrno>
#include <map>
#include <sys/types.h>
#include <sys/xattr.h>

namespace fileio {

namespace {

// Reads something whose size is asked for first (attribute names, a value),
// asking again if it grew in between.
template <class Get>
bool ReadSized(Get get, std::string* out) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    out->assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(out->data(), out->size());
    if (got >= 0) {
      out->resize(static_cast<std::size_t>(got));
      return true;
    }
    // ERANGE means the data outgrew the buffer, so the size is asked for again.
    if (errno != ERANGE) return false;
  }
  return false;
}

using Attributes = std::map<std::string, std::string>;

// A file's extended attributes, the ACL among them (system.posix_acl_access),
// by `list` and `get`. A file system without them gives none.
template <class List, class Get>
bool ReadAttributes(List list, Get get, Attributes* out) {
  std::string names;
  if (!ReadSized(list, &names)) return errno == ENOTSUP;
  // Names lie end to end, each closed by a NUL: "user.a" and "user.b" take 14 bytes, and `at` goes
  // 0, 7, 14.
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    std::string value;
    const auto get_value = [&](char* buffer, std::size_t size) { return get(name.c_str(), buffer, size); };
    if (ReadSized(get_value, &value)) (*out)[name] = value;
    else if (errno != ENODATA)  // gone in between
      return false;
  }
  return true;
}

}  // namespace

bool CopyAttributes(const std::string& from, int fd) {
  const char* path = from.c_str();
  Attributes old_attributes, new_attributes;
  if (!ReadAttributes([&](char* b, std::size_t n) { return ::llistxattr(path, b, n); },
                      [&](const char* a, char* b, std::size_t n) { return ::lgetxattr(path, a, b, n); },
                      &old_attributes) ||
      !ReadAttributes([&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); },
                      [&](const char* a, char* b, std::size_t n) { return ::fgetxattr(fd, a, b, n); }, &new_attributes))
    return false;
  for (const auto& [name, value] : new_attributes)
    if (old_attributes.count(name) == 0 && ::fremovexattr(fd, name.c_str()) != 0) return false;
  for (const auto& [name, value] : old_attributes) {
    const auto same = new_attributes.find(name);
    // Skipping equal values means an attribute this process may not set does no harm when it
    // already matches.
    if (same != new_attributes.end() && same->second == value) continue;
    // Flags of 0 let the call create the attribute or replace it.
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace fileio
