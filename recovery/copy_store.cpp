/*
 * Keeps a recovery copy for each running process in one folder and finds the copies whose process
 * is gone. WriteOwnCopy puts the header and the page under a name made from the process's tag, and
 * that name alone tells whose copy it is. LeftCopies lists what ended processes left, reading no
 * more than the start of each file; ReadCopy then loads a chosen one whole. After that the copy
 * can be deleted with RemoveCopy or taken over with AdoptCopy. Nothing is remembered between
 * calls, so the same folder has to be passed each time.
 */
#include "recovery/copy_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/process_tag.h"
#include "platform/unique_fd.h"

namespace recovery {

namespace {

// A copy is named "copy-PID-START" (fileio::OwnProcessTag); the writer's
// temporary files start with a dot and are passed over.
constexpr std::string_view kPrefix = "copy-";
// Far more than any header; a name longer than this is no file name.
constexpr std::size_t kLongestHeader = 8192;

// Empty for a name of another kind, and for the bare prefix too; LeftCopies skips both.
std::string TagOf(const std::string& file_name) {
  return file_name.compare(0, kPrefix.size(), kPrefix) == 0 ? file_name.substr(kPrefix.size()) : std::string();
}

// The first bytes of a file, up to `limit`.
bool ReadStart(int fd, std::size_t limit, std::string* bytes) {
  // One read may bring less than was asked for, hence the loop. A file shorter than the limit is
  // no failure: the string is cut to what came.
  bytes->resize(limit);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, &(*bytes)[got], limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes->resize(got);
  return true;
}

// Each early return still gives the path, and the time once lstat has worked, so LeftCopies lists
// a damaged copy instead of hiding it.
LeftCopy Look(const std::string& path) {
  LeftCopy copy;
  copy.path = path;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return copy;
  copy.written = st.st_mtime;
  // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe. The type is checked
  // on the opened file, since the name may stand for something else than at the lstat.
  fileio::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return copy;
  std::string start;
  if (!S_ISREG(st.st_mode) || !ReadStart(fd.get(), kLongestHeader, &start)) return copy;
  const std::optional<Parsed> parsed = ParseHeader(start);
  // Tells a whole copy without reading its page: a header of 100 bytes that gives a size of 2000
  // needs a file of exactly 2100.
  if (!parsed || static_cast<std::uint64_t>(st.st_size) != parsed->header_length + parsed->size) return copy;
  copy.readable = true;
  copy.record = parsed->record;
  copy.size = parsed->size;
  return copy;
}

std::string TimeText(std::time_t t) {
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&t, &local)) std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

}  // namespace

std::string DefaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string base;
  // The desktop's rule: a relative path is taken for none.
  if (state && state[0] == '/') base = state;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.local/state";
  else return {};
  return base + "/zelto/recovery";
}

std::string OwnCopyPath(const std::string& folder) {
  return folder + "/" + std::string(kPrefix) + fileio::OwnProcessTag();
}

bool WriteOwnCopy(const std::string& folder, const Record& record, std::string_view body, std::string_view tail,
                  std::string* error) {
  const std::string path = OwnCopyPath(folder);
  if (folder.empty() || !fileio::MakePrivateFolder(folder)) {
    *error = fileio::CreateError(path);
    return false;
  }
  // The header counts both parts as one page, so they must follow it in this order with nothing
  // between.
  const std::string header = Header(record, body.size() + tail.size());
  return fileio::WritePrivateFile(path, {header, body, tail}, error);
}

bool RemoveOwnCopy(const std::string& folder) { return RemoveCopy(OwnCopyPath(folder)); }

std::vector<LeftCopy> LeftCopies(const std::string& folder) {
  std::vector<LeftCopy> copies;
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (!dir) return copies;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string tag = TagOf(entry->d_name);
    if (tag.empty() || !fileio::ProcessGone(tag)) continue;
    copies.push_back(Look(folder + "/" + entry->d_name));
  }
  ::closedir(dir);
  // Newest first; copies written in the same second stay in the order the folder gave them.
  std::stable_sort(copies.begin(), copies.end(),
                   [](const LeftCopy& a, const LeftCopy& b) { return a.written > b.written; });
  return copies;
}

// On failure *record and *page are left as they were.
bool ReadCopy(const std::string& path, Record* record, std::string* page, std::string* error) {
  std::string bytes;
  if (!fileio::ReadWholeFile(path, &bytes, error)) return false;
  const std::optional<Parsed> parsed = ParseHeader(bytes);
  // The text is a view into bytes and serves only as a check: the erase below moves the bytes
  // under it.
  const std::optional<std::string_view> text = parsed ? Page(bytes, *parsed) : std::nullopt;
  if (!text) {
    *error = fileio::OpenError(path);
    return false;
  }
  *record = parsed->record;
  // The page is the file but for its header: take it in place.
  bytes.erase(0, parsed->header_length);
  *page = std::move(bytes);
  return true;
}

// A copy already gone counts as removed, so removing twice does no harm.
bool RemoveCopy(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

// The rename replaces any copy this process already had, and the next WriteOwnCopy to this folder
// goes to the same path.
bool AdoptCopy(const std::string& path, const std::string& folder) {
  return ::rename(path.c_str(), OwnCopyPath(folder).c_str()) == 0;
}

std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1024) {
    // Russian plurals: 22 takes "байта", but 12 and 112 take "байт", which is why the last two
    // digits count too.
    const std::uint64_t last = bytes % 10, tens = bytes % 100;
    const char* word = (last == 1 && tens != 11) ? "байт" : (last >= 2 && last <= 4 && (tens < 12 || tens > 14)) ? "байта" : "байт";
    return std::to_string(bytes) + " " + word;
  }
  if (bytes < 1024 * 1024) return std::to_string((bytes + 512) / 1024) + " КБ";
  // Rounded to the nearest tenth in whole numbers: 1572864 bytes give 15, shown as "1,5 МБ".
  const std::uint64_t tenths = (bytes * 10 + 512 * 1024) / (1024 * 1024);
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " МБ";
}

std::string Describe(const LeftCopy& copy) {
  if (!copy.readable) return "не читается: " + copy.path + " (" + TimeText(copy.written) + ")";
  const std::string name = copy.record.name.empty() ? "без имени" : copy.record.name;
  return name + " — " + TimeText(copy.written) + ", " + SizeText(copy.size);
}

}  // namespace recovery
