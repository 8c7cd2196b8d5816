/*
 * Builds a page by appending to one string: a fixed head, then rounds of zero to two paragraphs
 * and a table until the size is reached, then the closing tags. One generator with a fixed seed is
 * passed by reference through the appending functions and makes the choices, so the same size
 * gives the same bytes. Adding, dropping or reordering a draw changes the page from that point on,
 * and timings on it no longer compare with earlier ones.
 */
#include "bench/table/word_html.h"

#include <cstdint>
#include <string>

namespace bench_table {

namespace {

const char kHead[] =
    "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\n"
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    "xmlns:w=\"urn:schemas-microsoft-com:office:word\"\r\n"
    "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n\r\n<head>\r\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
    "<meta name=ProgId content=Word.Document>\r\n<meta name=Generator content=\"Microsoft Word 9\">\r\n"
    "<!--[if gte mso 9]><xml>\r\n <w:WordDocument>\r\n  <w:View>Print</w:View>\r\n"
    "  <w:Zoom>100</w:Zoom>\r\n </w:WordDocument>\r\n</xml><![endif]-->\r\n<style>\r\n<!--\r\n"
    " p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n"
    "\tmargin-bottom:.0001pt;\r\n\tmso-pagination:widow-orphan;\r\n\tfont-size:12.0pt;\r\n"
    "\tfont-family:\"Times New Roman\";\r\n\tmso-fareast-font-family:\"Times New Roman\";}\r\n"
    "-->\r\n</style>\r\n</head>\r\n\r\n<body lang=RU style='tab-interval:35.4pt'>\r\n\r\n"
    "<div class=Section1>\r\n\r\n";
const char kTail[] = "</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";

const char* const kWords[] = {"Таблица", "значение", "строка", "column", "value",  "итого",
                              "2024",    "&nbsp;",   "отчёт",  "Report", "данные", "N&#8470;"};

class Lcg {
 public:
  std::uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u; }
  // Gives 0 to n - 1; n must not be 0. The low 8 bits are dropped because in a generator that
  // wraps at 2^32 they repeat after at most 256 steps.
  std::size_t Below(std::size_t n) { return (Next() >> 8) % n; }

 private:
  std::uint32_t state_ = 12345u;
};

void AppendText(std::string& out, Lcg& rng, int words) {
  for (int i = 0; i < words; ++i) {
    if (i) out += ' ';
    out += kWords[rng.Below(std::size(kWords))];
  }
}

void AppendParagraph(std::string& out, Lcg& rng) {
  out += "<p class=MsoNormal style='text-align:justify'><span style='font-size:11.0pt;\r\nmso-bidi-font-size:12.0pt'>";
  AppendText(out, rng, 12 + static_cast<int>(rng.Below(20)));
  out += "<o:p></o:p></span></p>\r\n\r\n";
}

void AppendCell(std::string& out, Lcg& rng, int row, int col) {
  // The style attribute stays open here, so that the border parts can be added before the quote
  // that closes it.
  out += "  <td width=213 valign=top style='width:159.5pt;border:solid windowtext .5pt;\r\n";
  if (row > 0) out += "  border-top:none;mso-border-top-alt:solid windowtext .5pt;";
  if (col > 0) out += "border-left:none;mso-border-left-alt:solid windowtext .5pt;";
  out += "\r\n  padding:0cm 5.4pt 0cm 5.4pt'";
  // The spans are drawn apart, so a cell may have both. The row still gets four cells, so a
  // colspan makes it wider than four columns, and a rowspan in the last row reaches past the
  // table's end.
  if (rng.Below(12) == 0) out += " colspan=2";
  if (rng.Below(16) == 0) out += " rowspan=2";
  out += ">\r\n  <p class=MsoNormal><span lang=EN-US style='mso-ansi-language:EN-US'>";
  AppendText(out, rng, 1 + static_cast<int>(rng.Below(4)));
  out += "<o:p></o:p></span></p>\r\n  </td>\r\n";
}

void AppendTable(std::string& out, Lcg& rng) {
  out +=
      "<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0\r\n"
      " style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt;\r\n"
      " mso-yfti-tbllook:480;mso-padding-alt:0cm 5.4pt 0cm 5.4pt'>\r\n";
  // 4 to 15 rows.
  const int rows = 4 + static_cast<int>(rng.Below(12));
  for (int r = 0; r < rows; ++r) {
    out += " <tr style='mso-yfti-irow:" + std::to_string(r) + "'>\r\n";
    for (int c = 0; c < 4; ++c) AppendCell(out, rng, r, c);
    out += " </tr>\r\n";
  }
  out += "</table>\r\n\r\n<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n\r\n";
}

}  // namespace

std::string WordStyleHtml(std::size_t size) {
  std::string out;
  // The slack is for the last round, which starts below the size and may end above it.
  out.reserve(size + 64 * 1024);
  out += kHead;
  Lcg rng;
  // Counts the closing tags without their terminating zero, so the finished page is never shorter
  // than asked. A size below head and tail together gives a page without tables.
  while (out.size() + sizeof kTail - 1 < size) {
    for (int i = 0, n = static_cast<int>(rng.Below(3)); i < n; ++i) AppendParagraph(out, rng);
    AppendTable(out, rng);
  }
  out += kTail;
  return out;
}

}  // namespace bench_table
