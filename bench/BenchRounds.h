#pragma once

#include <QElapsedTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

// Times two paths side by side, round after round, and prints per path the
// median time of one iteration and the median, min and max of ours/baseline.
class BenchRounds
{
public:
    // CV_BENCH_ROUNDS and CV_BENCH_ITERATIONS override the counts (for profiling).
    BenchRounds(int rounds, int iterations)
        : m_rounds(qEnvironmentVariableIntValue("CV_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("CV_BENCH_ROUNDS")
                                                                       : rounds)
        , m_iterations(qEnvironmentVariableIntValue("CV_BENCH_ITERATIONS") > 0
                           ? qEnvironmentVariableIntValue("CV_BENCH_ITERATIONS")
                           : iterations)
    {
    }

    void run(const char* name, const std::function<void()>& ours, const std::function<void()>& baseline) const
    {
        ours(); // warm both paths once
        baseline();
        QVector<double> ratios;
        QVector<double> ourTimes;
        QVector<double> baseTimes;
        for (int round = 0; round < m_rounds; ++round) {
            const double a = nsPerIteration(ours);
            const double b = nsPerIteration(baseline);
            ourTimes << a;
            baseTimes << b;
            ratios << a / b;
        }
        std::printf("%-28s ours %9.0f ns  baseline %9.0f ns  ratio %5.2f (min %5.2f, max %5.2f, %d rounds)\n", name,
                    median(ourTimes), median(baseTimes), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), m_rounds);
        std::fflush(stdout);
    }

private:
    double nsPerIteration(const std::function<void()>& path) const
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < m_iterations; ++i)
            path();
        return double(timer.nsecsElapsed()) / m_iterations;
    }

    static double median(QVector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    }

    int m_rounds;
    int m_iterations;
};
