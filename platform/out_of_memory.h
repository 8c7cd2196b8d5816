#pragma once
// The one wording for memory that runs out, wherever it is said: in a box
// after what failed, beside the find field, as why a pattern did not compile.
// Header only and without wx, so that the pure parts say it too.

inline constexpr const char* kOutOfMemory = "не хватает памяти";
