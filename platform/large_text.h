#pragma once
// Room for texts of many megabytes. Filling 50 MB of ordinary 4 KiB pages
// costs more in page faults than the work done on the bytes; where the kernel
// offers huge pages on request, a large text is backed by them. No wx header.
#include <cstddef>
#include <string>

namespace largetext {

// Reserves room for `size` bytes in `text`; a text of a few megabytes or more
// asks for huge pages. The text's contents and size are unchanged.
void Reserve(std::string& text, std::size_t size);

// A text of `size` zero bytes, to be written over, reserved as above.
std::string Sized(std::size_t size);

// The first `spent` bytes of `text` are no longer needed: the whole pages
// they fill go back to the system at once, so that a big text copied
// elsewhere piece by piece is not held twice. Those bytes read as zero from
// then on; the rest, and the text's size, are unchanged.
void Release(std::string& text, std::size_t spent);

}  // namespace largetext
