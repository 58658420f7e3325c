#include "StdoutLog.h"

#include <cstdio>

namespace sysprobe {

void writeStdout(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace sysprobe
