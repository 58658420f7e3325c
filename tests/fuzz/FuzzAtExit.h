#pragma once

// Steps left for the end of a harness's process. The plain runner
// (FuzzMain.cpp) runs them, then ends with _Exit, which runs no destructors;
// under libFuzzer the static destructors do the same work.

#include <vector>

namespace CvFuzz {

using ExitStep = void (*)();

inline std::vector<ExitStep>& exitSteps()
{
    static std::vector<ExitStep> steps;
    return steps;
}

inline void runExitSteps()
{
    for (const ExitStep step : exitSteps())
        step();
}

} // namespace CvFuzz
