#pragma once
// The text the toolkit hands to Pango to measure or draw, counted for the
// whole process: how many times over a long line was laid out, whatever the
// machine's load. A program that links this exports its symbols
// (ENABLE_EXPORTS), so that the toolkit's calls come here before Pango.
#include <cstddef>

namespace measuredtext {

struct Measured {
  std::size_t calls = 0, bytes = 0;
};

// Since the last Reset.
Measured SoFar();
void Reset();

// Called with every piece of text before it goes on to Pango, with the
// number of pieces before it (for sampling who asks); null for none.
void OnEach(void (*hook)(std::size_t calls_before));

}  // namespace measuredtext
