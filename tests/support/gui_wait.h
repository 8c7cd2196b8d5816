#pragma once
// Helpers for tests that drive real windows: events are delivered by the event
// loop, so a test lets it run until what it waits for has happened.
#include <functional>

class wxDialog;

// Runs pending events for about `ms` milliseconds.
void PumpEvents(int ms = 50);

// Runs events until `done` holds or `timeout_ms` passes; returns whether it held.
bool WaitFor(const std::function<bool()>& done, int timeout_ms = 3000);

// Shows `dialog` modally and runs `during` inside its loop; returns the modal
// result. A timer ends a showing that `during` leaves open, so that no test
// hangs: the result is then wxID_ABORT and the test fails.
int ShowModalWhile(wxDialog& dialog, const std::function<void()>& during);
