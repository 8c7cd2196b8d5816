#include "app/convert/convert_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unistd.h>

#include "platform/file_io.h"

namespace {

void Report(const std::string& message, const std::string& reason) {
  if (reason.empty()) std::fprintf(stderr, "zelto-convert: %s\n", message.c_str());
  else std::fprintf(stderr, "zelto-convert: %s: %s\n", message.c_str(), reason.c_str());
}

bool WriteOutput(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
  Report("Unable to write the output", std::strerror(errno ? errno : EIO));
  return false;
}

}  // namespace

int ConvertFile(const std::string& name, const std::function<std::string(std::string_view)>& convert) {
  // The conversions copy the text a few times: a file that fits in memory
  // may still leave no room for them.
  try {
    std::string bytes, error, reason;
    const bool read = name == "-"
                          ? fileio::ReadWholeStream(STDIN_FILENO, name, &bytes, &error, fileio::kNoLimit, &reason)
                          : fileio::ReadWholeFile(name, &bytes, &error, fileio::kNoLimit, &reason);
    if (!read) {
      Report(error, reason);
      return 1;
    }
    return WriteOutput(convert(bytes)) ? 0 : 1;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  Report(fileio::NoMemoryError(name), {});
  return 1;
}

int UsageError(const char* usage, const std::string& what) {
  std::fprintf(stderr, "zelto-convert: %s\nUsage: zelto-convert %s\n", what.c_str(), usage);
  return 2;
}
