#include "markup/escape.h"

#include <array>

namespace markup {

namespace {
// Applying the pairs one after another equals one pass that maps each
// reserved byte to its entity: no replacement contains a byte that a later
// pair searches for, except "&", which is searched first.
constexpr std::array<std::string_view, 256> BuildEntityTable() {
  std::array<std::string_view, 256> table{};
  for (const EscapePair& p : EscapePairs) table[static_cast<unsigned char>(p.search[0])] = p.replacement;
  return table;
}
constexpr std::array<std::string_view, 256> kEntityOf = BuildEntityTable();
}  // namespace

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  AppendEscaped(out, text);
  return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view entity = kEntityOf[static_cast<unsigned char>(text[i])];
    if (entity.empty()) continue;
    out.append(text, run, i - run);
    out.append(entity);
    run = i + 1;
  }
  out.append(text, run, std::string_view::npos);
}

}  // namespace markup
