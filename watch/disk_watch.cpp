/*
 * Keeps one entry per path, with the identity and digest the file had when last remembered, and
 * judges later changes against it. A check takes a fresh look at the path, compares identities
 * first and reads the bytes only if those differ. The user's answers sit in the same entry until
 * the path is remembered again, and a path without an entry calls for no action.
 */
#include "watch/disk_watch.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace watch {

Seen Look(const std::string& path) {
  struct stat st;
  Seen seen;
  if (::stat(path.c_str(), &st) != 0) {
    // A name that leads nowhere any more; anything else (no permission on a
    // folder, a network file system away) says nothing about the file.
    seen.state = errno == ENOENT || errno == ENOTDIR ? Seen::State::kGone : Seen::State::kUnknown;
    return seen;
  }
  seen.state = Seen::State::kThere;
  seen.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                   static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
  return seen;
}

std::optional<std::uint64_t> Digest(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  // Whole blocks but for the last, so the same bytes give the same digest.
  std::string block(1 << 16, '\0');
  // Multiplying after each block makes the order of blocks count. std::hash promises equal results
  // only within one run, so a digest must not be stored for a later one.
  std::uint64_t digest = 1469598103934665603ULL;
  std::size_t n;
  while ((n = std::fread(block.data(), 1, block.size(), file.get())) > 0)
    digest = (digest ^ std::hash<std::string_view>()(std::string_view(block.data(), n))) * 1099511628211ULL;
  if (std::ferror(file.get())) return std::nullopt;
  return digest;
}

bool DiskWatch::Accepted(Known& known, const std::string& path, const FileIdentity& now) {
  if (now == known.mine || (known.kept && now == known.others)) return true;
  // Without a stored digest nothing can be proved equal; two failed reads would otherwise compare
  // as the same.
  if (!known.digest || Digest(path) != known.digest) return false;
  // Taking over the new identity spares the next check reading the file: after a mere touch from
  // mtime 1000000000 to 2000000000, only the first check computes a digest.
  known.mine = now;
  return true;
}

void DiskWatch::Remember(const std::string& path, const Seen& seen) {
  // An unknown state drops the entry too, so no stale identity is compared later.
  if (seen.state != Seen::State::kThere) {
    known_.erase(path);
    return;
  }
  // Starting from a fresh entry clears the kept, noticed and gone flags.
  Known known;
  known.mine = seen.identity;
  known.digest = Digest(path);
  known_[path] = known;
}

Action DiskWatch::Check(const std::string& path, bool unsaved) {
  const auto it = known_.find(path);
  if (it == known_.end()) return Action::kNone;
  Known& known = it->second;
  const Seen now = Look(path);
  switch (now.state) {
    case Seen::State::kUnknown: return Action::kNone;
    case Seen::State::kGone:
      if (known.gone_reported) return Action::kNone;
      known.gone_reported = true;
      return Action::kReportGone;
    case Seen::State::kThere: break;
  }
  // Cleared even if the same file returns, so that a second disappearance is reported again.
  known.gone_reported = false;
  if (Accepted(known, path, now.identity) || (known.noticed && now.identity == known.noticed_state)) return Action::kNone;
  return unsaved ? Action::kAskReread : Action::kReread;
}

bool DiskWatch::MustAskBeforeSave(const std::string& path) {
  const auto it = known_.find(path);
  if (it == known_.end()) return false;
  // The noticed state is left out here, which is why a save asks again.
  const Seen now = Look(path);
  // A file gone is written anew: nothing of anyone's is overwritten.
  return now.state == Seen::State::kThere && !Accepted(it->second, path, now.identity);
}

void DiskWatch::Keep(const std::string& path) {
  const auto it = known_.find(path);
  if (it == known_.end()) return;
  const Seen now = Look(path);
  if (now.state != Seen::State::kThere) return;
  it->second.kept = true;
  it->second.others = now.identity;
}

void DiskWatch::Noticed(const std::string& path) {
  const auto it = known_.find(path);
  if (it == known_.end()) return;
  const Seen now = Look(path);
  if (now.state != Seen::State::kThere) return;
  it->second.noticed = true;
  it->second.noticed_state = now.identity;
}

}  // namespace watch
