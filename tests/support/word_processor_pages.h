#pragma once
// The pages word processors saved as HTML (tests/table/fixtures; SOURCES.md
// there says where each comes from): the table import's input, and pages in
// the encodings the editor reads. One list for every suite that reads them.
#include <ostream>
#include <string>

struct WordProcessorPage {
  const char* name;      // the case's name
  const char* file;      // in tests/table/fixtures
  const char* encoding;  // what the editor reads it in, as the bottom bar shows it
};
inline void PrintTo(const WordProcessorPage& page, std::ostream* os) { *os << page.name; }

inline constexpr WordProcessorPage kWordProcessorPages[] = {
    {"lo41_cp1251", "lo41-ru-cp1251-uppercase-rowspan-colspan.htm", "windows-1251"},
    // Declares windows-1251 behind a UTF-8 byte-order mark.
    {"lo53_utf8_bom", "lo53-ru-utf8bom-decl1251-nine-tables.htm", "UTF-8"},
    {"lo54_cp1251", "lo54-ru-cp1251-four-tables.htm", "windows-1251"},
    {"lo54_readme", "lo54-ru-readme-rowspan.htm", "UTF-8"},
    {"lo54_spans", "lo54-ru-rowspan-colspan.htm", "UTF-8"},
    // One no-break space of Latin-1: too little to read as Russian.
    {"word11_latin1", "word11-ru-nested-tables.htm", "байты"},
    {"word12_nested", "word12-en-nested-tables.htm", "UTF-8"},
    {"word9_lists", "word9-en-lists-one-table.html", "UTF-8"},
    // Declares windows-1255, holds one UTF-8 character.
    {"word9_cp1255", "word9-en-three-tables-cp1255.html", "UTF-8"},
};

// The page's path.
std::string PathOf(const WordProcessorPage& page);
