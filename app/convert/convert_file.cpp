/*
 * Wraps a conversion in its reading, writing and error messages, and turns the outcome into an
 * exit status. Both ways of converting, whole or in pieces, hand their work as a lambda to
 * Reported, which learns of a failed read from a false result and of other failures from
 * exceptions. A failed write is thrown by WriteOutput and passes up through the conversion, so it
 * must be called from inside Reported.
 */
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

// Thrown by WriteOutput: with the output lost, the conversion stops.
struct OutputFailed {
  int error_number;
};

// Runs a conversion with the messages for what goes wrong on the way.
int Reported(const std::string& name, const std::function<bool(std::string* error, std::string* reason)>& run) {
  try {
    std::string error, reason;
    if (!run(&error, &reason)) {
      // Output already converted goes out ahead of the message; the status is 1 whether or not
      // this flush succeeds.
      std::fflush(stdout);
      Report(error, reason);
      return 1;
    }
    // Small output may still sit in the buffer, so a full disk can first show here. Clearing errno
    // keeps an older error out of the message, and EIO stands in when none is set.
    errno = 0;
    if (std::fflush(stdout) != 0) throw OutputFailed{errno ? errno : EIO};
    return 0;
  } catch (const OutputFailed& failure) {
    Report("Unable to write the output", std::strerror(failure.error_number));
    return 1;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Both memory handlers fall through to here; length_error is what a string throws when asked to
  // grow past its maximum size.
  std::fflush(stdout);
  Report(fileio::NoMemoryError(name), {});
  return 1;
}

}  // namespace

void WriteOutput(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) throw OutputFailed{errno ? errno : EIO};
}

int ConvertFile(const std::string& name, const std::function<std::string(std::string_view)>& convert) {
  // The conversions copy the text a few times: a file that fits in memory
  // may still leave no room for them.
  return Reported(name, [&](std::string* error, std::string* reason) {
    std::string bytes;
    const bool read = name == "-"
                          ? fileio::ReadWholeStream(STDIN_FILENO, name, &bytes, error, fileio::kNoLimit, reason)
                          : fileio::ReadWholeFile(name, &bytes, error, fileio::kNoLimit, reason);
    if (read) WriteOutput(convert(bytes));
    return read;
  });
}

int ConvertFileInPieces(const std::string& name, const std::function<void(std::string_view)>& feed,
                        const std::function<void()>& finish) {
  return Reported(name, [&](std::string* error, std::string* reason) {
    const bool read = name == "-" ? fileio::ReadStreamInPieces(STDIN_FILENO, name, feed, error, reason)
                                  : fileio::ReadFileInPieces(name, feed, error, reason);
    // Input that broke off half way gets no closing part.
    if (read) finish();
    return read;
  });
}

int UsageError(const char* usage, const std::string& what) {
  std::fprintf(stderr, "zelto-convert: %s\nUsage: zelto-convert %s\n", what.c_str(), usage);
  return 2;
}
