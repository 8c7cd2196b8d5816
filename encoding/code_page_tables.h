#pragma once
// Inside encoding/ only: the code pages' tables, which both the conversions
// and the detection read.
#include <array>

#include "encoding/encoding.h"

namespace encoding {

// The code points of a code page's bytes 0x80..0xFF (0x00..0x7F is ASCII in
// all three); windows-1251's for an encoding that is not a code page.
const std::array<char16_t, 128>& UpperHalf(Encoding e);

}  // namespace encoding
