#pragma once

// Waits of the UI tests that end on an event, never after a set time alone.
namespace UiWait {

// Runs the event loop until a timer of ms, started now, has fired. Timers run
// in the order they fall due, so every timer of the process that was due
// before it has run by then: after it, a check that a shorter countdown
// started earlier did nothing holds. False if it never fired.
bool past(int ms);

} // namespace UiWait
