#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's time per iteration so the ratios to the fill floor can be printed.
// With repetitions the median counts, which these busy machines need.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> samples; // seconds per iteration
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration)
                samples[run.run_name.str()].push_back(seconds);
            else if (run.aggregate_name == "median")
                medians[run.run_name.str()] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double time(const std::string &name)
    {
        if (const auto m = medians.find(name); m != medians.end())
            return m->second;
        const auto s = samples.find(name);
        if (s == samples.end() || s->second.empty())
            return 0;
        std::vector<double> &v = s->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

struct Target
{
    const char *name;
    double limit; // at most this many fills; 0: report only
};

const Target targets[] = {
    {"BM_RedrawSet/text", 3},   {"BM_RedrawSet/fourColour", 3},
    {"BM_RedrawView/text", 4},  {"BM_RedrawView/scattered", 0},
    {"BM_PixelEdit", 1},        {"BM_PixelEditDupChecked", 1},
    {"BM_FullRefresh", 10},     {"BM_FindDuplicate", 0.2},
    {"BM_AtrViewRoundTrip", 0}, {"BM_Startup", 0},
};

} // namespace

int main(int argc, char **argv)
{
    // The editor benchmarks need widgets but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // These machines are busy: several short rounds of every benchmark, shuffled together,
    // so that the floor and the rest see the same load; the medians are compared. Flags
    // given on the command line come later and win.
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.1";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    std::vector<char *> args = {argv[0], repetitions, interleave, minTime, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double floor = reporter.time("BM_PanelFill");
    if (floor <= 0)
        return 0;
    std::printf("\n%-28s %8s %8s  %s\n", "ratio to BM_PanelFill", "measured", "target", "met");
    bool allMet = true;
    for (const Target &t : targets) {
        const double time = reporter.time(t.name);
        if (time <= 0)
            continue;
        const double ratio = time / floor;
        const bool met = t.limit <= 0 || ratio <= t.limit;
        allMet = allMet && met;
        if (t.limit > 0)
            std::printf("%-28s %8.2f %8.1f  %s\n", t.name, ratio, t.limit, met ? "yes" : "NO");
        else
            std::printf("%-28s %8.2f %8s  report only\n", t.name, ratio, "-");
    }
    std::printf("%s\n", allMet ? "All targets met." : "Some targets missed.");
    return 0;
}
