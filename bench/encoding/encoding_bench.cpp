// What reading a page in a code page adds to its open: telling the encoding of
// a UTF-8 page and of a windows-1251 one, and decoding the latter. The pages
// are made like bench/gen_html.py's: Russian prose in markup. And the count of
// characters the bottom bar makes of a selection of a whole page.
#include <benchmark/benchmark.h>

#include <string>

#include "encoding/encoding.h"

namespace {

std::string Utf8Page(std::size_t size) {
  const std::string line =
      "<p>Редактор открывает страницу, и разметка &laquo;текст&raquo; правится вручную: таблица, ссылка, "
      "абзац, заголовок.</p>\n";
  std::string page;
  while (page.size() < size) page += line;
  return page;
}

const std::string& Page(int mb, bool cp1251) {
  static std::string utf8[2], bytes[2];
  const int i = mb == 10 ? 0 : 1;
  if (utf8[i].empty()) {
    utf8[i] = Utf8Page(static_cast<std::size_t>(mb) << 20);
    bytes[i] = encoding::Encode(utf8[i], encoding::Encoding::Windows1251);
  }
  return cp1251 ? bytes[i] : utf8[i];
}

void DetectUtf8(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(encoding::Detect(page));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void DetectWindows1251(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(encoding::Detect(page));
}

void DecodeWindows1251(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(encoding::Decode(page, encoding::Encoding::Windows1251));
}

void EncodeWindows1251(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(encoding::Encode(page, encoding::Encoding::Windows1251));
}

// The bottom bar's count of a selection of the whole page (Select all), done
// once; moving an end afterwards counts only what it passed over.
void CountSelectedChars(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(encoding::CountChars(page));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

}  // namespace

BENCHMARK(CountSelectedChars)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(DetectUtf8)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(DetectWindows1251)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeWindows1251)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeWindows1251)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
