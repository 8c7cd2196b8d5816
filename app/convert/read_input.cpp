/*
 * Reads a whole input into a string and writes a whole string out, each reporting its own failure
 * and returning false. The reason travels in errno, so it is cleared before the work starts.
 */
#include "app/convert/read_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool ReadStream(std::FILE* in, std::string& bytes) {
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  // fread gives 0 both at the end and on an error; only ferror tells them apart.
  return !std::ferror(in);
}

}  // namespace

bool ReadInput(const std::string& name, std::string& bytes) {
  bytes.clear();
  bool ok;
  errno = 0;
  if (name == "-") {
    ok = ReadStream(stdin, bytes);
  } else {
    std::FILE* in = std::fopen(name.c_str(), "rb");
    ok = in && ReadStream(in, bytes);  // a folder opens, and fails on reading
    // fclose may overwrite errno, which the message below still needs.
    const int error = errno;
    if (in) std::fclose(in);
    errno = error;
  }
  if (ok) return true;
  std::fprintf(stderr, "zelto-convert: Unable to open file \"%s\": %s\n", name.c_str(),
               std::strerror(errno ? errno : EIO));
  return false;
}

bool WriteOutput(const std::string& bytes) {
  errno = 0;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                  std::fflush(stdout) == 0;
  if (!ok)
    std::fprintf(stderr, "zelto-convert: Unable to write the output: %s\n",
                 std::strerror(errno ? errno : EIO));
  return ok;
}
