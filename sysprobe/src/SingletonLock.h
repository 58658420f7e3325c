#pragma once

#include <string>

namespace sysprobe {

// The single-instance lock: an exclusive advisory lock (flock) on a file
// holding the holder's process id. Returns false when this process holds the
// lock (taken now or earlier), true when it could not be taken.
bool acquireSingletonLock(const std::string& path);
// Gives the lock up; harmless when none is held.
void closeSingletonLock();

} // namespace sysprobe
