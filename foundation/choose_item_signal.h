#pragma once

#include "engine/core/event.h"

namespace UI {

class UIListItem;

// Carries the row chosen.
class ChooseItemSignal : public engine::Event<UIListItem*> {};

}  // namespace UI
