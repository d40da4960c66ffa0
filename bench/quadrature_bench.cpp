// Benchmarks of the quadrature core and of a whole session of the four
// methods. Each composite rule reports its integrand evaluations, so the
// cost per evaluation shows beside the time per call.

#include "console/menu.hpp"
#include "quadrature/composite_rules.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void bm_integrand(benchmark::State& state)
{
    double x = 0.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(quadrature::integrand(x));
    }
}
BENCHMARK(bm_integrand)->Name("integrand");

// Integrand evaluations per call, for even n: the mid-point rule samples the
// n/2 panel centres, the trapezoid and Simpson rules all n + 1 nodes.
template <quadrature::QuadratureRule rule, int numerator, int offset> void bm_rule(benchmark::State& state)
{
    const auto n = static_cast<double>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, n));
    }
    const double evaluations = n * numerator / 2.0 + offset;
    state.counters["evaluations"] = evaluations;
    state.counters["time_per_evaluation"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(bm_rule<quadrature::midpoint_rule, 1, 0>)->Name("midpoint_rule")->RangeMultiplier(2)->Range(2, 8192);
BENCHMARK(bm_rule<quadrature::trapezoidal_rule, 2, 1>)->Name("trapezoidal_rule")->RangeMultiplier(2)->Range(2, 8192);
BENCHMARK(bm_rule<quadrature::simpson_rule, 2, 1>)->Name("simpson_rule")->RangeMultiplier(2)->Range(2, 8192);

void bm_romberg_table(benchmark::State& state)
{
    quadrature::RombergTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quadrature::romberg_table(quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, table));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_romberg_table)->Name("romberg_table");

// The four methods one after another, as choices 1 to 4 of one session,
// writing their files into a temporary directory.
void bm_session(benchmark::State& state)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/integrate-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    std::filesystem::current_path(pattern);
    for (auto _ : state) {
        bool written = true;
        for (int choice = 1; choice <= 4; ++choice) {
            written = console::run_method(choice) && written;
        }
        if (!written) {
            state.SkipWithError("a result file could not be written");
            break;
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
}
BENCHMARK(bm_session)->Name("session_of_four_methods")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
