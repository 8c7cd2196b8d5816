#pragma once
// Made-up but ordinary Pascal and C++ source of a given size, always the same
// for the same arguments: indented blocks, keywords in several letter cases,
// strings, comments, comparisons and templates.
#include <cstddef>
#include <string>

#include "code/keywords.h"

// Whole lines, at least `bytes` long, LF line ends.
std::string SampleSource(code::Language language, std::size_t bytes);
