#pragma once
// Files for tests: a folder of its own for each test, whole files in and out,
// and every byte value. No wx header.
#include <string>

// The whole file, empty when it cannot be read; files under /proc, which
// report no size, too.
std::string Slurp(const std::string& path);
// Makes the file hold exactly `bytes`.
void Spit(const std::string& path, const std::string& bytes);
// Whether anything is there, a link that leads nowhere too.
bool Exists(const std::string& path);
// Every byte value once, in order.
std::string AllBytes();

// A new, empty folder "zelto-NAME-XXXXXX" under $TMPDIR (or /tmp), removed
// with all in it when this goes, even where a test made it read-only. A
// folder that cannot be made throws, which fails the test.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};
