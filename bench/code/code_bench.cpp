// The code conversion on big generated sources, in MB/s.
//   zelto_code_bench                      runs the benchmarks
//   zelto_code_bench --write-sources=DIR  writes the sources (for compare.sh)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "bench/code/sample_source.h"
#include "code/convert.h"

namespace {

using code::Language;

constexpr std::size_t kMB = 1000 * 1000;

// The editor's whole text for each language and size, made once.
const std::string& Source(Language language, std::size_t bytes) {
  static std::map<std::pair<Language, std::size_t>, std::string> made;
  // References into a std::map stay valid while other entries are added, so a benchmark can hold
  // its text while another is made.
  std::string& text = made[{language, bytes}];
  if (text.empty()) text = code::CodeText(SampleSource(language, bytes));
  return text;
}

// The argument named "cpp": 0 is Pascal, anything else C++.
Language LanguageOf(const benchmark::State& state) { return state.range(0) == 0 ? Language::kPascal : Language::kCpp; }

void BM_ConvertCode(benchmark::State& state) {
  const Language language = LanguageOf(state);
  // Fetched ahead of the timed loop, so that making the text is not measured.
  const std::string& text = Source(language, static_cast<std::size_t>(state.range(1)) * kMB);
  for (auto _ : state) benchmark::DoNotOptimize(code::ConvertCode(text, language));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Each pair is the language, then the size: {1, 10} is C++ at 10 MB.
BENCHMARK(BM_ConvertCode)
    ->ArgNames({"cpp", "MB"})
    ->Args({0, 1})
    ->Args({0, 10})
    ->Args({1, 1})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);

// The steps one by one, each on what the step before it gives (Pascal, 10 MB).
void BM_Step(benchmark::State& state) {
  const std::string& text = Source(Language::kPascal, 10 * kMB);
  // Static, because the library may call this function several times for each step; the inputs are
  // made once, outside the timed loop.
  static const std::string escaped = code::EscapeCode(text);
  static const std::string bolded = code::BoldKeywords(escaped, Language::kPascal);
  static const std::string marked = code::MarkLineBreaks(bolded);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(code::EscapeCode(text)); break;
      case 1: benchmark::DoNotOptimize(code::BoldKeywords(escaped, Language::kPascal)); break;
      case 2: benchmark::DoNotOptimize(code::MarkLineBreaks(bolded)); break;
      default: benchmark::DoNotOptimize(code::IndentLeadingSpaces(marked)); break;
    }
  }
  // All four steps are rated by the size of the first input, not of their own, so that their
  // speeds compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  const char* names[] = {"EscapeCode", "BoldKeywords", "MarkLineBreaks", "IndentLeadingSpaces"};
  // The names must stay in the order of the cases above. The index is not checked, so a wider
  // DenseRange needs a longer list.
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_Step)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int WriteSources(const std::string& dir) {
  const struct {
    Language language;
    std::size_t mb;
    const char* name;
  } files[] = {{Language::kPascal, 1, "pascal_1mb.pas"},
               {Language::kPascal, 10, "pascal_10mb.pas"},
               {Language::kCpp, 1, "cpp_1mb.cpp"},
               {Language::kCpp, 10, "cpp_10mb.cpp"}};
  for (const auto& f : files) {
    const std::string path = dir + "/" + f.name;
    std::ofstream out(path, std::ios::binary);
    // The source goes out as generated, without the CodeText pass that the benchmarks' texts get.
    out << SampleSource(f.language, f.mb * kMB);
    if (!out) {
      std::fprintf(stderr, "zelto_code_bench: cannot write %s\n", path.c_str());
      // The first failure ends the run; files written before it stay.
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kWrite = "--write-sources=";
  // Taken only as the sole argument. Beside others it is left to the benchmark library, which
  // reports it as unrecognized, and the program ends with 1.
  if (argc == 2 && std::strncmp(argv[1], kWrite, std::strlen(kWrite)) == 0)
    return WriteSources(argv[1] + std::strlen(kWrite));
  // Takes the flags it knows out of argv, so whatever is left for the next check is unknown.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
