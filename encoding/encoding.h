#pragma once
// The encodings a page is read in. The editor holds UTF-8 only, so a page in
// one of the Russian single-byte code pages is shown through an exact
// conversion: each byte goes through the code page's 256-entry table into
// UTF-8, and back through its inverse when the page is written, so that every
// byte comes back as it was. No wx header.
#include <optional>
#include <string>
#include <string_view>

#include "encoding/utf8.h"  // what UTF-8 is, which Detect and Fit go by

namespace encoding {

enum class Encoding {
  Utf8,         // the default, and every page that is valid UTF-8
  Windows1251,  // most Russian pages from Windows
  Koi8R,
  Cp866,  // old DOS text files
  Bytes,  // none of these: raw bytes, shown as they are
};

// What the bottom bar shows: "UTF-8", "windows-1251", "KOI8-R", "CP866", "байты".
const char* Name(Encoding e);

// Whether the encoding is one of the three single-byte code pages, which go
// through the tables; UTF-8 and raw bytes pass as they are.
bool IsCodePage(Encoding e);

// The bytes as UTF-8: through the code page's table, or unchanged.
std::string Decode(std::string_view bytes, Encoding e);
// UTF-8 back to the code page's bytes, the inverse of Decode: Encode(Decode(b))
// is b for every b. A character the code page lacks is written as `&#N;`, and
// a byte that is not part of valid UTF-8 as itself. Unchanged for UTF-8 and bytes.
std::string Encode(std::string_view utf8, Encoding e);

// A text about to be put into a page in `e`, rewritten into what `e` can
// hold: a character it lacks becomes `&#N;` (decimal) and a byte that is not
// part of valid UTF-8 is read as a byte of `e`. Nothing when the text can go
// in as it is, always so for UTF-8 and bytes.
std::optional<std::string> Fit(std::string_view text, Encoding e);

// The encoding of a file's bytes: UTF-8 when they are valid UTF-8 (ASCII
// included); else the code page that a charset declared in the first 4 KB
// names; else the code page that a count of Russian letters puts clearly
// ahead of the other two; else, for a few letters (a title, "Коротко"), the
// one code page in which every byte from 0x80 up is a letter of well-formed
// Russian words, if the others do not read as well; else Bytes. A short text
// all in capitals is the one that stays unsure: windows-1251 capitals are
// KOI8-R small letters and the other way round.
Encoding Detect(std::string_view bytes);
// The code page a charset label names (any case: "cp1251", "KOI8-R", "ibm866"...).
std::optional<Encoding> FromCharset(std::string_view label);
// The charset a label names, as iconv knows it: "cp1251" is "windows-1251",
// and "latin1" is "windows-1252", as browsers read it; a label that is not one
// of the known ones, in lower case.
std::string CharsetName(std::string_view label);

// The charset named by the first <meta> tag that names one, as
// <meta charset="..."> or <meta http-equiv="Content-Type"
// content="text/html; charset=...">, in lower case; empty when none does.
std::string DeclaredCharset(std::string_view html);

}  // namespace encoding
