/*
 * Turns a document's name, encoding and line ends into a text header and reads it back strictly.
 * Header and ParseHeader are two halves of one format: the same fields in the same order, so a
 * change to one needs the same change in the other. ParseHeader moves one position through the
 * bytes, field by field, and gives up at the first mismatch. It can work on just the start of a
 * copy, while Page needs all the bytes, to check them against the size the header gave.
 */
#include "recovery/copy_format.h"

namespace recovery {

namespace {

constexpr std::string_view kMagic = "zelto recovery copy 1\n";

// The encodings by the names the header gives them: fixed here, whatever the
// bottom bar shows.
struct EncodingName {
  encoding::Encoding encoding;
  std::string_view name;
};
constexpr EncodingName kEncodingNames[] = {
    {encoding::Encoding::Utf8, "utf-8"},   {encoding::Encoding::Windows1251, "windows-1251"},
    {encoding::Encoding::Koi8R, "koi8-r"}, {encoding::Encoding::Cp866, "cp866"},
    {encoding::Encoding::Bytes, "bytes"},
};

// Reads "KEY VALUE\n" at *at, moving past it.
std::optional<std::string_view> Field(std::string_view bytes, std::size_t* at, std::string_view key) {
  // compare throws when *at is past the end, so callers must keep it within the bytes or right at
  // their end.
  if (bytes.compare(*at, key.size() + 1, std::string(key) + " ") != 0) return std::nullopt;
  const std::size_t start = *at + key.size() + 1;
  const std::size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) return std::nullopt;
  *at = end + 1;
  return bytes.substr(start, end - start);
}

std::optional<std::uint64_t> Number(std::string_view digits) {
  // As Header writes them: no sign, no leading zero.
  if (digits.empty() || digits.size() > 19 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // At most 19 digits get here, so n stays below 10^19 and cannot overflow 64 bits.
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

}  // namespace

std::string Header(const Record& record, std::uint64_t size) {
  std::string name_of_encoding;
  for (const EncodingName& e : kEncodingNames)
    if (e.encoding == record.encoding) name_of_encoding = e.name;
  // A file name may hold any byte but NUL, a line end too: it goes by its length.
  return std::string(kMagic) + "name " + std::to_string(record.name.size()) + "\n" + record.name + "\n" +
         "encoding " + name_of_encoding + "\n" + "line-ends " + (record.crlf ? "crlf" : "lf") + "\n" + "size " +
         std::to_string(size) + "\n\n";
}

std::optional<Parsed> ParseHeader(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  std::size_t at = kMagic.size();
  Parsed parsed;
  const auto name_length = Field(bytes, &at, "name");
  const auto length = name_length ? Number(*name_length) : std::nullopt;
  // With 10 bytes left, a length of 9 passes and the tenth byte must be the line end; 10 is
  // refused. Subtracting, rather than adding to the position, keeps a huge length from wrapping
  // round.
  if (!length || *length >= bytes.size() - at || bytes[at + *length] != '\n') return std::nullopt;
  parsed.record.name = std::string(bytes.substr(at, *length));
  at += *length + 1;
  const auto encoding_name = Field(bytes, &at, "encoding");
  if (!encoding_name) return std::nullopt;
  bool known = false;
  for (const EncodingName& e : kEncodingNames)
    if (e.name == *encoding_name) {
      parsed.record.encoding = e.encoding;
      known = true;
    }
  const auto line_ends = Field(bytes, &at, "line-ends");
  if (!known || !line_ends || (*line_ends != "crlf" && *line_ends != "lf")) return std::nullopt;
  parsed.record.crlf = *line_ends == "crlf";
  const auto size = Field(bytes, &at, "size");
  const auto page_size = size ? Number(*size) : std::nullopt;
  if (!page_size || bytes.substr(at, 1) != "\n") return std::nullopt;
  parsed.size = *page_size;
  parsed.header_length = at + 1;
  return parsed;
}

std::optional<std::string_view> Page(std::string_view bytes, const Parsed& parsed) {
  // The first test keeps the subtraction from wrapping. Bytes left over after the page are refused
  // just as a page cut short is.
  if (bytes.size() < parsed.header_length || bytes.size() - parsed.header_length != parsed.size) return std::nullopt;
  return bytes.substr(parsed.header_length);
}

}  // namespace recovery
