#pragma once
// HTML's named character references (&laquo;), all 2,125 that end with ";",
// sorted by name as bytes compare, each with what it stands for as a list
// shows it: the characters, or their code points (U+00A0) where they would
// show as nothing or a blank.
#include <string_view>
#include <vector>

namespace tags {

struct Entity {
  std::string_view name;  // without "&" and ";"
  std::string_view shown;
};

const std::vector<Entity>& Entities();

}  // namespace tags
