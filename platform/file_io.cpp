#include "platform/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/large_text.h"
#include "platform/unique_fd.h"

namespace fileio {

std::string OpenError(const std::string& path) { return "Unable to open file \"" + path + "\""; }
std::string CreateError(const std::string& path) { return "Unable to create file \"" + path + "\""; }
std::string NoMemoryError(const std::string& path) { return "Not enough memory to open file \"" + path + "\""; }

namespace {

// Why a read stopped, when it did.
struct ReadFailure {
  bool out_of_memory = false;
  std::string reason;
};

bool Fail(const std::string& name, const ReadFailure& failure, std::string* error, std::string* reason) {
  *error = failure.out_of_memory ? NoMemoryError(name) : OpenError(name);
  if (reason) *reason = failure.reason;
  return false;
}

ReadFailure SystemFailure(int error_number) { return {false, std::strerror(error_number)}; }

// One read(2) of at most `size` bytes, again after a signal, and waiting for
// a stream left non-blocking by whoever opened it. Fewer than 0 on failure,
// with errno set; 0 at the end.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  while (true) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd wait = {fd, POLLIN, 0};
    if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return -1;
  }
}

// Reads `fd` to its end into *bytes, taking `size` bytes (what the file
// reports) in one go first. The size is a hint: files under /proc report
// none, and a file may grow while it is read.
std::optional<ReadFailure> ReadToEnd(int fd, std::size_t size, std::size_t limit, std::string* bytes) {
  try {
    std::string data = largetext::Sized(size);
    std::size_t used = 0;
    while (used < data.size()) {
      const ssize_t n = ReadSome(fd, &data[used], data.size() - used);
      if (n < 0) return SystemFailure(errno);
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
    }
    const bool maybe_more = used == data.size();
    data.resize(used);
    char chunk[1 << 16];
    while (maybe_more) {
      const ssize_t n = ReadSome(fd, chunk, sizeof chunk);
      if (n < 0) return SystemFailure(errno);
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > limit - data.size()) return SystemFailure(EFBIG);
      data.append(chunk, static_cast<std::size_t>(n));
    }
    bytes->swap(data);
  } catch (const std::bad_alloc&) {
    return ReadFailure{true, {}};
  } catch (const std::length_error&) {
    return ReadFailure{true, {}};
  }
  return std::nullopt;
}

// Opens `path` for reading into *fd, refusing what is not a regular file.
std::optional<ReadFailure> OpenRegularFile(const std::string& path, Fd* fd, struct stat* st) {
  // Non-blocking, so that a named pipe without a writer does not hang the open.
  fd->Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd->get() < 0) return SystemFailure(errno);
  if (::fstat(fd->get(), st) != 0) return SystemFailure(errno);
  // Only a regular file has an end: a pipe or a device may never give one.
  if (S_ISDIR(st->st_mode)) return SystemFailure(EISDIR);
  if (!S_ISREG(st->st_mode)) return ReadFailure{false, "Not a regular file"};
  return std::nullopt;
}

// Reads `fd` to its end a piece at a time, handing each piece to `take`.
std::optional<ReadFailure> ReadPiecesToEnd(int fd, const std::function<void(std::string_view)>& take) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kReadPiece]);
  if (!buffer) return ReadFailure{true, {}};
  while (true) {
    const ssize_t n = ReadSome(fd, buffer.get(), kReadPiece);
    if (n < 0) return SystemFailure(errno);
    if (n == 0) return std::nullopt;
    take(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
  }
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error, std::size_t limit,
                   std::string* reason) {
  Fd fd;
  struct stat st;
  if (const auto failure = OpenRegularFile(path, &fd, &st)) return Fail(path, *failure, error, reason);
  // Checked before anything is allocated for the bytes.
  if (static_cast<std::uint64_t>(st.st_size) > limit) return Fail(path, SystemFailure(EFBIG), error, reason);
  if (const auto failure = ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size), limit, bytes))
    return Fail(path, *failure, error, reason);
  return true;
}

bool ReadWholeStream(int fd, const std::string& name, std::string* bytes, std::string* error, std::size_t limit,
                     std::string* reason) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Fail(name, SystemFailure(errno), error, reason);
  if (S_ISDIR(st.st_mode)) return Fail(name, SystemFailure(EISDIR), error, reason);
  // A regular file's size is known: more than the limit is refused at once.
  std::size_t size = 0;
  if (S_ISREG(st.st_mode)) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::uint64_t left = at >= 0 && at < st.st_size ? static_cast<std::uint64_t>(st.st_size - at) : 0;
    if (left > limit) return Fail(name, SystemFailure(EFBIG), error, reason);
    size = static_cast<std::size_t>(left);
  }
  if (const auto failure = ReadToEnd(fd, size, limit, bytes)) return Fail(name, *failure, error, reason);
  return true;
}

bool ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take, std::string* error,
                      std::string* reason) {
  Fd fd;
  struct stat st;
  if (const auto failure = OpenRegularFile(path, &fd, &st)) return Fail(path, *failure, error, reason);
  if (const auto failure = ReadPiecesToEnd(fd.get(), take)) return Fail(path, *failure, error, reason);
  return true;
}

bool ReadStreamInPieces(int fd, const std::string& name, const std::function<void(std::string_view)>& take,
                        std::string* error, std::string* reason) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Fail(name, SystemFailure(errno), error, reason);
  if (S_ISDIR(st.st_mode)) return Fail(name, SystemFailure(EISDIR), error, reason);
  if (const auto failure = ReadPiecesToEnd(fd, take)) return Fail(name, *failure, error, reason);
  return true;
}

}  // namespace fileio
