#pragma once
// The names of a save's temporary files, and the clearing away of those that
// a save cut short left beside a document. Internal to the file writer; the
// public call is fileio::RemoveSaveLeftovers in file_io.h. No wx header.
#include <string>

namespace fileio {

std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);

// Where this process's temporary files for `target` start their names:
// ".NAME.zelto-PID-START-" in the target's folder, where PID and START (the
// process's start time in clock ticks since boot) say which process made it,
// so that a later save can tell a leftover of a process that is gone from the
// file of one that still runs, even when the number was given again.
std::string OwnTemporaryStem(const std::string& target);

// Removes the temporary files beside `target` that processes no longer
// running left there. Files of running processes, and any name not made by
// OwnTemporaryStem, are kept. `target` is the resolved file, not a link.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace fileio
