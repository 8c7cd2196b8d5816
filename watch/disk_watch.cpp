#include "watch/disk_watch.h"

#include <cerrno>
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

void DiskWatch::Remember(const std::string& path, const Seen& seen) {
  if (seen.state != Seen::State::kThere) {
    known_.erase(path);
    return;
  }
  Known known;
  known.mine = seen.identity;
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
  known.gone_reported = false;
  if (Accepted(known, now.identity) || (known.noticed && now.identity == known.noticed_state)) return Action::kNone;
  return unsaved ? Action::kAskReread : Action::kReread;
}

bool DiskWatch::MustAskBeforeSave(const std::string& path) const {
  const auto it = known_.find(path);
  if (it == known_.end()) return false;
  const Seen now = Look(path);
  // A file gone is written anew: nothing of anyone's is overwritten.
  return now.state == Seen::State::kThere && !Accepted(it->second, now.identity);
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
