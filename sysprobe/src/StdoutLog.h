#pragma once

#include <string>

namespace sysprobe {

// Notes for the host go to standard output as they are: no separator and no
// line end is added.
void writeStdout(const std::string& text);

} // namespace sysprobe
