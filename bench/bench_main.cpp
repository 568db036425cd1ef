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
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double ms = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            times.emplace_back(run.benchmark_name(), ms);
        }
    }
    std::vector<std::pair<std::string, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double floor = 0;
    for (const auto& [name, ms] : reporter.times) {
        if (name == FloorName) floor = ms;
    }
    std::printf("\n%-40s %12s %10s\n", "benchmark", "ms", "x floor");
    for (const auto& [name, ms] : reporter.times) {
        if (floor > 0) {
            std::printf("%-40s %12.4f %10.2f\n", name.c_str(), ms, ms / floor);
        } else {
            std::printf("%-40s %12.4f %10s\n", name.c_str(), ms, "-");
        }
    }
    benchmark::Shutdown();
    return 0;
}
