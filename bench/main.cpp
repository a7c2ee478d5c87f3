#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps every round's time per iteration so the ratios to the fill floor can be printed,
// and shows the medians rather than every round.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> samples; // seconds per iteration

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            if (run.run_type == Run::RT_Iteration)
                samples[run.run_name.str()].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            if (run.repetitions <= 1 || run.aggregate_name == "median")
                shown.push_back(run);
        }
        ConsoleReporter::ReportRuns(shown);
    }

    // Noise only ever adds time, so the best round of each comes closest to the cost.
    double best(const std::string &name) const
    {
        const auto s = samples.find(name);
        return s == samples.end() ? 0 : *std::min_element(s->second.begin(), s->second.end());
    }
    double median(const std::string &name) const
    {
        const auto s = samples.find(name);
        if (s == samples.end())
            return 0;
        std::vector<double> v = s->second;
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
    {"BM_PanelFillAligned", 0}, {"BM_ImportScreen", 400},
    {"BM_ImportScreenshot", 400},
};

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Images of the panel's and the view's size are mapped pages in the editor, as the
    // allocator hands out blocks this large at first; without this it starts reusing freed
    // ones after the first round, at whatever alignment, and a fill's speed changes by half
    // with the alignment.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The editor benchmarks need widgets but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // These machines are busy, and a virtual processor's speed swings from one moment to
    // the next: many short rounds of every benchmark, shuffled together so that the floor
    // and the rest see the same conditions. Flags on the command line come later and win.
    static char repetitions[] = "--benchmark_repetitions=15";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.05";
    std::vector<char *> args = {argv[0], repetitions, interleave, minTime};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double floor = reporter.best("BM_PanelFill");
    if (floor <= 0)
        return 0;
    std::printf("\nratio to BM_PanelFill (best round; median of rounds in brackets)\n");
    std::printf("%-26s %16s %7s  %s\n", "", "measured", "target", "met");
    bool allMet = true;
    for (const Target &t : targets) {
        const double best = reporter.best(t.name);
        if (best <= 0)
            continue;
        const double ratio = best / floor;
        const double typical = reporter.median(t.name) / reporter.median("BM_PanelFill");
        const bool met = t.limit <= 0 || ratio <= t.limit;
        allMet = allMet && met;
        if (t.limit > 0)
            std::printf("%-26s %7.2f (%6.2f) %7.1f  %s\n", t.name, ratio, typical, t.limit,
                        met ? "yes" : "NO");
        else
            std::printf("%-26s %7.2f (%6.2f) %7s  report only\n", t.name, ratio, typical, "-");
    }
    std::printf("%s\n", allMet ? "All targets met." : "Some targets missed.");
    return 0;
}
