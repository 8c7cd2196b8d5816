#pragma once
// Test texts with the caret written in them as "|".
#include <cstddef>
#include <string>
#include <string_view>

struct CaretText {
  std::string text;
  std::size_t caret;
};

inline CaretText WithCaret(std::string_view marked) {
  const std::size_t bar = marked.find('|');
  std::string text(marked.substr(0, bar));
  text.append(marked.substr(bar + 1));
  return {text, bar};
}

// The text with the caret written back in.
inline std::string Marked(std::string_view text, std::size_t caret) {
  std::string marked(text.substr(0, caret));
  marked.push_back('|');
  marked.append(text.substr(caret));
  return marked;
}
