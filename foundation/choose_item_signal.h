#pragma once

#include "engine/core/event.h"
#include "foundation/ui_list_item.h"

namespace UI {

// Carries the row chosen.
class ChooseItemSignal : public engine::Event<UIListItem*> {};

}  // namespace UI
