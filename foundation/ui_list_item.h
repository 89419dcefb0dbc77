#pragma once

#include "engine/core/component.h"

namespace UI {

// A row of a list.
class UIListItem : public engine::Component {};

}  // namespace UI
