/*
 * Joins the folder in ZELTO_WORD_PROCESSOR_PAGES and a page's file name with a slash.
 */
#include "tests/support/word_processor_pages.h"

std::string PathOf(const WordProcessorPage& page) { return std::string(ZELTO_WORD_PROCESSOR_PAGES) + "/" + page.file; }
