#pragma once

#include "engine/core/object.h"
#include "foundation/signal_invokers.h"

class HookUp;
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Player::Progress::Trackers {

// Raises 1 each time the player's hook catches a microbe. On anyone else's item it removes
// itself.
class HookTracker : public Events::Invokers::FloatSignalInvoker {
public:
    engine::Ref<::HookUp> hook;
    engine::Ref<Microbes::Items::Item> item;

    void OnHook();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<::HookUp> heard;
};

}  // namespace Zorv::Player::Progress::Trackers
