#include "platform/file_io.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/unique_fd.h"

namespace fileio {

std::string OpenError(const std::string& path) { return "Unable to open file \"" + path + "\""; }
std::string CreateError(const std::string& path) { return "Unable to create file \"" + path + "\""; }
std::string NoMemoryError(const std::string& path) { return "Not enough memory to open file \"" + path + "\""; }

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error, std::size_t limit) {
  auto fail = [&] {
    *error = OpenError(path);
    return false;
  };
  // Non-blocking, so that a named pipe without a writer does not hang the open.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail();
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail();
  if (static_cast<std::uint64_t>(st.st_size) > limit) return fail();
  try {
    // The size is a hint: files under /proc report none, and a file may grow
    // while it is read. Read what it reports, then on to the end in chunks.
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t used = 0;
    while (used < data.size()) {
      const ssize_t n = ::read(fd.get(), &data[used], data.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail();
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
    }
    const bool maybe_more = used == data.size();
    data.resize(used);
    char chunk[1 << 16];
    while (maybe_more) {
      const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail();
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > limit - data.size()) return fail();
      data.append(chunk, static_cast<std::size_t>(n));
    }
    bytes->swap(data);
  } catch (const std::bad_alloc&) {
    *error = NoMemoryError(path);
    return false;
  } catch (const std::length_error&) {
    *error = NoMemoryError(path);
    return false;
  }
  return true;
}

}  // namespace fileio
