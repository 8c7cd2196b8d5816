#pragma once
// Memory that runs out in the middle of a command ends in a message, not in
// the end of the program: the text stays open and can still be saved. The
// commands that read a file say which file; this is the net under the rest.
#include <string>

#include "platform/out_of_memory.h"

// To be called while an exception is being handled: shows the message in the
// centred box and returns true when it is std::bad_alloc, false for any other.
bool ReportOutOfMemory();

// The message shown.
inline const std::string kOutOfMemoryMessage = std::string("Команда не выполнена: ") + kOutOfMemory + ".";

// The net under every command: to be called while an exception is being
// handled, shows what failed, memory as above and anything else as a fault
// of the command; the program goes on.
void ReportCommandFailure();

// The lead of the message for any other exception.
inline constexpr const char* kCommandFailedMessage = "Команда не выполнена из-за внутренней ошибки";
