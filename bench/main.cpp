#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps every round's time per iteration so the ratios can be printed, and shows the
// medians rather than every round.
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
            // The name without the suffixes of its settings ("/manual_time").
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (run.run_type == Run::RT_Iteration)
                samples[name].push_back(run.GetAdjustedRealTime() /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit));
            if (run.repetitions <= 1 || run.aggregate_name == "median")
                shown.push_back(run);
        }
        ConsoleReporter::ReportRuns(shown);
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
    const char *base; // what it is measured against, in the same run
    double limit;     // at most this many times the base; 0: report only
};

// The drawing benchmarks against one QImage::fill of the panel, also printed against a
// memset of its bytes; painting the view against a fill of the view's bytes; whole
// programs against a program of their own kind.
constexpr char Fill[] = "BM_PanelFill";
constexpr char Memset[] = "BM_PanelMemset";
const Target targets[] = {
    {"BM_RedrawSet/text", Fill, 2.2},
    {"BM_RedrawSet/fourColour", Fill, 2.2},
    {"BM_RedrawView/text", Fill, 3.5},
    {"BM_RedrawView/scattered", Fill, 0},
    {"BM_PixelEdit", Fill, 0.55},
    {"BM_PixelEditDupChecked", Fill, 1},
    {"BM_FullRefresh", Fill, 7},
    {"BM_FindDuplicate", Fill, 0.2},
    {"BM_AtrViewRoundTrip", Fill, 0},
    {"BM_Startup", Fill, 0},
    {"BM_PanelFillAligned", Fill, 0},
    {"BM_ViewFill", Fill, 0},
    {"BM_PaintView", "BM_ViewFill", 2},
    {"BM_PaintView/forty", "BM_ViewFill", 2},
    {"BM_ImportScreen", Fill, 400},
    {"BM_ImportScreenshot", Fill, 400},
    {"BM_Compact", Fill, 20},
    {"BM_UsageMap", "BM_RedrawSet/text", 0.5},
    {"BM_StartupMapped", "BM_StartupEmptyWindow", 1.5},
    {"BM_StartupMappedFirst", "BM_StartupEmptyWindow", 0},
    {"BM_ToolRender", "BM_ToolVersion", 2},
    {"BM_PictureCodec", "BM_ToolVersion", 0},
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

    // Noise only ever adds time, but a best round can be a lucky one; every figure here
    // and in the README is the median of the rounds.
    std::printf("\nmedian of rounds, as a ratio to the benchmark it is measured against\n");
    std::printf("%-26s %-22s %8s %8s %7s  %s\n", "", "against", "ratio", "memset", "target", "met");
    bool allMet = true;
    for (const Target &t : targets) {
        const double time = reporter.median(t.name);
        const double base = reporter.median(t.base);
        if (time <= 0 || base <= 0)
            continue;
        const double ratio = time / base;
        const double memset = reporter.median(Memset);
        const bool drawing = std::strcmp(t.base, Fill) == 0 && memset > 0;
        char toMemset[16] = "-";
        if (drawing)
            std::snprintf(toMemset, sizeof toMemset, "%.2f", time / memset);
        const bool met = t.limit <= 0 || ratio <= t.limit;
        allMet = allMet && met;
        char limit[16] = "-";
        if (t.limit > 0)
            std::snprintf(limit, sizeof limit, "%.2f", t.limit);
        std::printf("%-26s %-22s %8.2f %8s %7s  %s\n", t.name, t.base, ratio, toMemset, limit,
                    t.limit <= 0 ? "report only"
                    : met        ? "yes"
                                 : "NO");
    }
    if (const double fill = reporter.median(Fill), memset = reporter.median(Memset);
        fill > 0 && memset > 0)
        std::printf("%-26s %-22s %8.2f\n", Fill, Memset, fill / memset);
    std::printf("%s\n", allMet ? "All targets met." : "Some targets missed.");
    return 0;
}
