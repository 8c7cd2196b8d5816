// The three code pages' tables, and text through them both ways.
#include <array>
#include <string>

#include "encoding/code_page_tables.h"
#include "encoding/encoding.h"
#include "encoding/utf8.h"
#include "platform/large_text.h"

namespace encoding {

namespace {

// The upper halves of the code pages (0x00..0x7F is ASCII in all three).
// windows-1251; 0x98 is unassigned and stands for U+0098
const std::array<char16_t, 128> kWindows1251 = {{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
}};

// KOI8-R
const std::array<char16_t, 128> kKoi8R = {{
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
}};

// CP866 (the DOS code page)
const std::array<char16_t, 128> kCp866 = {{
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
}};

}  // namespace

// Stands outside the unnamed namespaces because the detection links to it as well. The reference
// is to a constant table and stays valid for the whole run.
const std::array<char16_t, 128>& UpperHalf(Encoding e) {
  switch (e) {
    case Encoding::Koi8R: return kKoi8R;
    case Encoding::Cp866: return kCp866;
    default: return kWindows1251;
  }
}

namespace {

// Every code point of the three tables lies below this.
constexpr char32_t kInverseSize = 0x2600;

// A code point's byte in a code page, 0 where it has none (U+0000 is ASCII).
class Inverse {
 public:
  // byte_ is zeroed first, so a code point the table lacks reads as 0. The bytes stored run from
  // 0x80 to 0xFF, which keeps 0 free for that meaning. In windows-1251 entry 0x40 is U+0410, so
  // byte_[0x0410] becomes 0xC0. The index is not checked: a table entry at or above kInverseSize
  // would write past the array.
  explicit Inverse(const std::array<char16_t, 128>& upper) : byte_{} {
    for (unsigned b = 0; b < 128; ++b) byte_[upper[b]] = static_cast<unsigned char>(0x80 + b);
  }
  // The bound matters because text may hold any code point, such as U+1F600. ASCII gives 0 too, so
  // callers deal with bytes below 0x80 before they ask.
  unsigned char operator[](char32_t cp) const { return cp < kInverseSize ? byte_[cp] : 0; }

 private:
  std::array<unsigned char, kInverseSize> byte_;
};

// The first call builds all three inverses, whichever page is asked for; later calls only pick
// one.
const Inverse& InverseOf(Encoding e) {
  static const Inverse windows1251(kWindows1251), koi8r(kKoi8R), cp866(kCp866);
  switch (e) {
    case Encoding::Koi8R: return koi8r;
    case Encoding::Cp866: return cp866;
    default: return windows1251;
  }
}

// The UTF-8 form of each upper-half byte, made once per code page.
struct Utf8Form {
  // Three bytes are enough because the table entries are char16_t below 0x2600. There is no
  // closing NUL; length tells how many bytes count.
  char bytes[3];
  unsigned char length;
};

using Utf8Forms = std::array<Utf8Form, 128>;

// Entry b belongs to byte 0x80 + b. In windows-1251 byte 0xC0 (U+0410) gets D0 90 with length 2,
// and byte 0xB9 (U+2116) gets E2 84 96 with length 3.
Utf8Forms MakeForms(const std::array<char16_t, 128>& upper) {
  Utf8Forms forms{};
  for (unsigned b = 0; b < 128; ++b) forms[b].length = static_cast<unsigned char>(PutUtf8(upper[b], forms[b].bytes));
  return forms;
}

const Utf8Forms& FormsOf(Encoding e) {
  static const Utf8Forms windows1251 = MakeForms(kWindows1251), koi8r = MakeForms(kKoi8R), cp866 = MakeForms(kCp866);
  switch (e) {
    case Encoding::Koi8R: return koi8r;
    case Encoding::Cp866: return cp866;
    default: return windows1251;
  }
}

// Writes the code point in decimal: U+20AC becomes "&#8364;". The result is pure ASCII, so it fits
// each of the code pages.
void AppendReference(std::string& out, char32_t cp) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(cp));
  out += ';';
}

}  // namespace

// For the three code pages FromCharset() takes these names back, in any letter case; "CP866" gets
// there through its label "cp866".
const char* Name(Encoding e) {
  switch (e) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Windows1251: return "windows-1251";
    case Encoding::Koi8R: return "KOI8-R";
    case Encoding::Cp866: return "CP866";
    case Encoding::Bytes: return "байты";
  }
  return "";
}

// The conversions ask this first, because the table lookups above answer with windows-1251 for any
// other encoding instead of failing.
bool IsCodePage(Encoding e) { return e == Encoding::Windows1251 || e == Encoding::Koi8R || e == Encoding::Cp866; }

// Works in two passes: the first adds up the exact UTF-8 length, the second fills a string of that
// size. No byte can fail, since each one from 0x80 up has a form. Text in an encoding that is not
// a code page comes back unchanged.
std::string Decode(std::string_view bytes, Encoding e) {
  if (!IsCodePage(e)) return std::string(bytes);
  const Utf8Forms& forms = FormsOf(e);
  std::size_t length = bytes.size();
  // Each byte is already counted once, so a high byte adds its form's length less one. "A" and
  // 0xC0 in windows-1251 start at 2 and come to 3: 41 D0 90.
  for (const char c : bytes)
    if (c & 0x80) length += forms[static_cast<unsigned char>(c) - 0x80].length - 1;
  std::string text = largetext::Sized(length);
  // The writes through this pointer are unchecked, so the loop below must produce exactly the
  // bytes counted above. A change to one loop needs the same change in the other.
  char* out = text.data();
  for (const char c : bytes) {
    if (!(c & 0x80)) {
      *out++ = c;
      continue;
    }
    const Utf8Form& form = forms[static_cast<unsigned char>(c) - 0x80];
    for (unsigned k = 0; k < form.length; ++k) *out++ = form.bytes[k];
  }
  return text;
}

// Takes UTF-8 to the code page's bytes. A character the page lacks becomes a numeric reference,
// and a byte that is not part of a valid character is copied as it is, so nothing is dropped.
// References can make the result longer than the input.
std::string Encode(std::string_view utf8, Encoding e) {
  if (!IsCodePage(e)) return std::string(utf8);
  const Inverse& inverse = InverseOf(e);
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::string bytes;
  largetext::Reserve(bytes, n);
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      bytes.push_back(static_cast<char>(s[i++]));
      continue;
    }
    // Russian letters, two bytes each, straight to their byte.
    if (IsTwoByteChar(utf8, i)) {
      // Joins the low five bits of the first byte and the low six of the second: D0 90 gives 0x10
      // and 0x10, so U+0410, which is 0xC0 in windows-1251. When the page has no such character
      // the result is 0, and the general path below writes the reference.
      if (const unsigned char b = inverse[static_cast<char32_t>(((s[i] & 0x1F) << 6) | (s[i + 1] & 0x3F))]) {
        bytes.push_back(static_cast<char>(b));
        i += 2;
        continue;
      }
    }
    const Utf8Char c = NextChar(utf8, i);
    // Length 0 means no valid character starts here. Only one byte is passed over, so reading
    // picks up again at the next one.
    if (c.length == 0) {
      bytes.push_back(static_cast<char>(s[i++]));
      continue;
    }
    if (const unsigned char b = inverse[c.cp]) bytes.push_back(static_cast<char>(b));
    else AppendReference(bytes, c.cp);
    i += c.length;
  }
  return bytes;
}

// Gives the text as it would read after going through the code page, but still in UTF-8, unlike
// Encode(). No value means the text can stay as it is: it fits already, it is empty, or the
// encoding is not a code page.
std::optional<std::string> Fit(std::string_view text, Encoding e) {
  if (!IsCodePage(e)) return std::nullopt;
  const Inverse& inverse = InverseOf(e);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Mostly everything fits: nothing is copied until something does not.
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = NextChar(text, i);
    // Stops at the start of the first character that does not fit or the first stray byte, so
    // everything before i can be kept unchanged.
    if (c.length == 0 || !inverse[c.cp]) break;
    i += c.length;
  }
  if (i == n) return std::nullopt;
  const Utf8Forms& forms = FormsOf(e);
  // The second loop goes on from the same i, so the part already checked is copied whole and not
  // read again.
  std::string fit(text.substr(0, i));
  while (i < n) {
    if (s[i] < 0x80) {
      fit.push_back(static_cast<char>(s[i++]));
      continue;
    }
    const Utf8Char c = NextChar(text, i);
    if (c.length == 0) {
      // A stray byte is taken as a byte of the code page and replaced by its character: a lone
      // 0xC0 in windows-1251 becomes D0 90. The index cannot go below zero, as ASCII was handled
      // above.
      const Utf8Form& form = forms[s[i++] - 0x80];
      fit.append(form.bytes, form.length);
    } else {
      // A character that fits keeps its own UTF-8 bytes; the inverse serves only as a test here.
      // U+2116 stays for windows-1251 but becomes "&#8470;" for KOI8-R, whose table lacks it.
      if (inverse[c.cp]) fit.append(text.substr(i, c.length));
      else AppendReference(fit, c.cp);
      i += c.length;
    }
  }
  return fit;
}

}  // namespace encoding
