/*
 * Reads and writes whole files as raw bytes and keeps a uniquely named temporary folder for as
 * long as its object lives.
 */
#include "tests/support/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  // The last, short read fails yet still counts: 70000 bytes arrive as 65536, then 4464 through
  // gcount().
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

TempFolder::TempFolder(const std::string& name) {
  std::string templ = (fs::temp_directory_path() / ("zelto-" + name + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so the path is kept only afterwards.
  if (!::mkdtemp(&templ[0])) throw std::system_error(errno, std::generic_category(), "mkdtemp " + templ);
  dir_ = templ;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Entries can't be removed from a folder without write permission; errors are dropped because a
  // destructor must not throw.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir_, ignored);
}
