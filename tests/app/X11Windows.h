#pragma once

#include <QtGlobal>

// Small X11 helpers for driving a child program's windows in tests.
namespace X11Windows {
// True when a mapped window of process pid exists on the display.
bool hasMappedWindow(qint64 pid);
// Asks every mapped window of process pid to close, as a window manager would.
int requestClose(qint64 pid);
} // namespace X11Windows
