#pragma once
// Extended attributes, the ACL among them, carried over to the file that
// replaces another. No wx header.
#include <string>

namespace fileio {

// Gives the file open as `fd` the extended attributes of the file at `path`
// (a link there is not followed), its ACL among them (system.posix_acl_access),
// and no others, such as an ACL that the folder hands to new files. False when
// one cannot be read, set or taken away; a file system without attributes has
// none to give.
bool CopyAttributes(const std::string& path, int fd);

}  // namespace fileio
