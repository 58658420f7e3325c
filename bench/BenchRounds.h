#pragma once

#include <QElapsedTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

// Times two paths side by side, round after round, and prints per path the
// median time of one iteration and the median, min and max of ours/baseline.
// Every result line starts with "row |" so that scripts/bench.sh can gather
// the rows of all benchmarks into one table.
class BenchRounds
{
public:
    // CV_BENCH_ROUNDS and CV_BENCH_ITERATIONS override the counts (for profiling).
    BenchRounds(int rounds, int iterations)
        : m_rounds(envOr("CV_BENCH_ROUNDS", rounds))
        , m_iterations(envOr("CV_BENCH_ITERATIONS", iterations))
    {
    }

    int rounds() const { return m_rounds; }
    int iterations() const { return m_iterations; }

    void run(const char* name, const std::function<void()>& ours, const std::function<void()>& baseline) const
    {
        ours(); // warm both paths once
        baseline();
        QVector<double> ourTimes;
        QVector<double> baseTimes;
        for (int round = 0; round < m_rounds; ++round) {
            ourTimes << nsPerIteration(ours);
            baseTimes << nsPerIteration(baseline);
        }
        printRow(name, ourTimes, baseTimes, "ns");
    }

    // One row from figures measured elsewhere, round by round.
    static void printRow(const char* name, const QVector<double>& ours, const QVector<double>& baseline,
                         const char* unit)
    {
        QVector<double> ratios;
        for (int i = 0; i < std::min(ours.size(), baseline.size()); ++i)
            ratios << (baseline.at(i) > 0 ? ours.at(i) / baseline.at(i) : 0.0);
        if (ratios.isEmpty())
            return;
        std::printf("row | %-30s | ours %10.1f %-3s (%.1f-%.1f) | baseline %10.1f %-3s | ratio %5.2f (min %5.2f, max "
                    "%5.2f, %d rounds)\n",
                    name, median(ours), unit, *std::min_element(ours.begin(), ours.end()),
                    *std::max_element(ours.begin(), ours.end()), median(baseline), unit, median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                    int(ratios.size()));
        std::fflush(stdout);
    }

    static double median(QVector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
    }

private:
    static int envOr(const char* name, int fallback)
    {
        const int value = qEnvironmentVariableIntValue(name);
        return value > 0 ? value : fallback;
    }

    double nsPerIteration(const std::function<void()>& path) const
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < m_iterations; ++i)
            path();
        return double(timer.nsecsElapsed()) / m_iterations;
    }

    int m_rounds;
    int m_iterations;
};
