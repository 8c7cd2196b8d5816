// Writes the benchmark's generated word-processor HTML to a file, so that other
// programs can be timed on the same bytes: gen_word_html MIB FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/table/word_html.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_word_html MIB FILE\n");
    return 2;
  }
  const std::string html = bench_table::WordStyleHtml(std::strtoul(argv[1], nullptr, 10) << 20);
  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f || std::fwrite(html.data(), 1, html.size(), f) != html.size() || std::fclose(f) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
