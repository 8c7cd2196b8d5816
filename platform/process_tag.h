#pragma once
// Which process made a file: its number and its start time, so that a file
// left by a process that is gone is told from one of a process that still
// runs, even when the number was given again. Used for the leftovers of a save
// cut short and for the recovery copies. No wx header.
#include <string>

namespace fileio {

// "PID-START" of this process, START being its start time in clock ticks
// since boot ("PID-0" when /proc cannot tell). Read at each call, not kept: a
// forked child is another process.
std::string OwnProcessTag();

// Whether the process that OwnProcessTag gave `tag` ("PID-START") no longer
// runs. False for anything else, for a START of 0 and when /proc is missing:
// nothing can be told then, and what cannot be told is kept.
bool ProcessGone(const std::string& tag);

}  // namespace fileio
