// Table extraction on generated word-processor HTML of 5 and 50 MiB, in bytes
// per second; and the whole reading path that the dialog and zelto-convert run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/table/word_html.h"
#include "table/extract.h"
#include "table/table_import.h"

namespace {

// Builds the page for a size on the first request and keeps it until the program ends, so both
// benchmarks and their repeated runs share one copy and no generation falls inside a timed loop.
// The returned reference stays good when other sizes are added, as a map never moves its elements.
const std::string& Input(std::size_t mib) {
  static std::map<std::size_t, std::string> inputs;
  auto it = inputs.find(mib);
  if (it == inputs.end()) it = inputs.emplace(mib, bench_table::WordStyleHtml(mib << 20)).first;
  return it->second;
}

void BM_ExtractTables(benchmark::State& state) {
  const std::string& html = Input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(table::ExtractTables(html));
  // Uses the page's real length, which can be somewhat above the MiB asked for.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
  // One more extraction after the timed loop, so measuring the output's size costs the result
  // nothing.
  state.counters["out_MiB"] = static_cast<double>(table::ExtractTables(html).size()) / (1 << 20);
}

void BM_TablesFromFileBytes(benchmark::State& state) {
  const std::string& html = Input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(table::TablesFromFileBytes(html));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}

// The argument is the page size in MiB, read back as range(0).
BENCHMARK(BM_ExtractTables)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesFromFileBytes)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
