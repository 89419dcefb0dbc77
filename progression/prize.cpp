/*
 * Takes its arguments by value and moves them in, sparing a second copy.
 */
#include "progression/prize.h"

#include <utility>

namespace Economy {

Prize::Prize(std::shared_ptr<const engine::Sprite> image, std::string name, std::string description)
    : image(std::move(image)), name(std::move(name)), description(std::move(description)) {}

}  // namespace Economy
