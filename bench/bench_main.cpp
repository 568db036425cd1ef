#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Runs every benchmark, then lists each one's time per iteration beside its ratio to the
// floor: clearing one 800 x 600 surface and presenting it once.

namespace {

constexpr const char* FloorName = "BM_FloorClearAndPresent";

class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs, or the means of repeated ones.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (!mean && (run.run_type != Run::RT_Iteration || run.iterations == 0)) continue;
            const double toMs = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                                benchmark::GetTimeUnitMultiplier(run.time_unit);
            times.push_back({run.benchmark_name(), run.GetAdjustedRealTime() * toMs,
                             run.GetAdjustedCPUTime() * toMs});
        }
    }
    struct Timing {
        std::string name;
        double realMs;
        double cpuMs;
    };
    std::vector<Timing> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time is the steadier figure on a shared machine; both are shown.
    double floor = 0;
    for (const auto& t : reporter.times) {
        if (t.name.rfind(FloorName, 0) == 0) floor = t.cpuMs;
    }
    std::printf("\n%-32s %10s %10s %14s\n", "benchmark", "real ms", "cpu ms", "cpu x floor");
    for (const auto& t : reporter.times) {
        if (floor > 0) {
            std::printf("%-32s %10.4f %10.4f %14.2f\n", t.name.c_str(), t.realMs, t.cpuMs,
                        t.cpuMs / floor);
        } else {
            std::printf("%-32s %10.4f %10.4f %14s\n", t.name.c_str(), t.realMs, t.cpuMs, "-");
        }
    }
    benchmark::Shutdown();
    return 0;
}
