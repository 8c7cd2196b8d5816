/*
 * Gives each test a fresh temporary directory that lasts from SetUp to TearDown, with binary-mode
 * file helpers so that CR LF and zero bytes pass through unchanged.
 */
#include "tests/app/document_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void DocumentFixture::SetUp() {
  WithEditorFrame::SetUp();
  std::string templ = (fs::temp_directory_path() / "zelto-document-XXXXXX").string();
  ASSERT_NE(::mkdtemp(&templ[0]), nullptr);
  dir_ = templ;
}

void DocumentFixture::TearDown() {
  WithEditorFrame::TearDown();
  // Deleting entries needs write permission on the directory, so a test may have taken it away.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(dir_);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// symlink_status doesn't follow links: a dangling one counts as existing.
bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

std::string AllByteValues() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}
