#pragma once

#include <cstddef>
#include <string>

namespace sysprobe {

// Each byte as "%.2X", joined by "-"; no bytes give an empty text.
std::string formatMac(const unsigned char* bytes, size_t length);

// "desc(bytes of video memory)" for up to nine display controllers, joined by
// " | "; empty when there is none.
std::string queryVideoCards();

// "desc(AA-BB-CC-DD-EE-FF)" for the network interfaces that are up (or in
// state "unknown" while up and running) and have a hardware address, joined by " | "; at most nine interfaces are
// looked at.
std::string queryNetworkCards();

} // namespace sysprobe
