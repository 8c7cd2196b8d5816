#pragma once
// Generated HTML in the style of a word processor's "save as web page": a
// head full of styles and conditional comments, paragraphs, and tables whose
// every cell carries long style attributes and wraps its text in <p>, <span>
// and <o:p>. Deterministic, UTF-8, CR LF line ends. For the benchmarks only.
#include <cstddef>
#include <string>

namespace bench_table {

// About `size` bytes (never less), ending with the closing tags of the page.
std::string WordStyleHtml(std::size_t size);

}  // namespace bench_table
