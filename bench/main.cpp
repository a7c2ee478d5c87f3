#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's time per iteration so the ratios to the fill floor can be printed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Target
{
    const char *name;
    double limit; // at most this many fills; 0: report only
};

const Target targets[] = {
    {"BM_RedrawSet/text", 3},
    {"BM_RedrawSet/fourColour", 3},
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto floor = reporter.times.find("BM_PanelFill");
    if (floor == reporter.times.end() || floor->second <= 0)
        return 0;
    std::printf("\n%-28s %8s %8s  %s\n", "ratio to BM_PanelFill", "measured", "target", "met");
    bool allMet = true;
    for (const Target &t : targets) {
        const auto it = reporter.times.find(t.name);
        if (it == reporter.times.end())
            continue;
        const double ratio = it->second / floor->second;
        const bool met = t.limit <= 0 || ratio <= t.limit;
        allMet = allMet && met;
        std::printf("%-28s %8.2f %8.1f  %s\n", t.name, ratio, t.limit, met ? "yes" : "NO");
    }
    std::printf("%s\n", allMet ? "All targets met." : "Some targets missed.");
    return 0;
}
