/*
 * Builds one vector from the included table on the first call and returns that same vector from
 * then on.
 */
#include "tags/entities.h"

namespace tags {

namespace {

constexpr Entity kEntities[] = {
#include "tags/entities_table.inc"
};

}  // namespace

const std::vector<Entity>& Entities() {
  static const std::vector<Entity> kAll(std::begin(kEntities), std::end(kEntities));
  return kAll;
}

}  // namespace tags
