// Who has the toolkit measure text (tests/support/measured_text.h counts it):
// the profile of a long line, where measuring the whole line is what costs.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// From now on, the callers of every 64th piece of text measured are kept.
void SampleMeasuringCallers();
void ResetMeasuringCallers();

// Since the last reset, most frequent first: the named frames of the stack,
// innermost first, and how many of the samples had them.
std::vector<std::pair<std::string, std::size_t>> MeasuringCallers();

}  // namespace bench
