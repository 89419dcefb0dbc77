#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "foundation/signals.h"
#include "microbe/injurable.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
namespace Zorv::Mechanics::Spawn {
class PeriodicalSpawner;
}
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class Skin;
}

namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Microbes::Items::Tracking {

// Reports the hits and misses of the shells its microbe's trunks fire. Templates only build
// objects, so it listens to each shell a trunk's spawner makes, and stops when the shell or
// the tracker goes.
class TrunkAccuracyTracker : public engine::Component {
public:
    bool tracking = true;  // not read
    Zorv::Mechanics::InjuredEvent OnHitTracked;
    ::Events::TriggerSignal OnBadHitTracked;
    engine::Event<> OnMissTracked;

    // The trunks are the attached items named exactly "Trunk"; each one's spawner is followed.
    void OnMicrobeInitialized(Microbe* owner, Skins::Skin* skin);
    void TrackHit(Zorv::Mechanics::Injurable* injurable, float hp, float restHp);
    void TrackMiss(engine::Collider2D* collider);
    void TrackMiss();

    // The live shells it listens to.
    size_t TrackedShells() const;

    void Start() override;
    void OnDestroy() override;

private:
    // Takes one subscription back, when its source still lives.
    using Unsubscribe = std::function<void()>;
    struct Shell {
        engine::Ref<engine::GameObject> object;
        std::vector<Unsubscribe> subscriptions;
    };
    void Follow(engine::GameObject* shell);
    void StopFollowingSpawners();
    void StopListening(Shell& shell);

    std::vector<engine::Ref<Item>> trunks;
    std::vector<engine::Template> shellOriginals;
    engine::Ref<Microbe> microbe;
    std::vector<Unsubscribe> spawners;
    std::vector<Shell> shells;
};

}  // namespace Zorv::Microbes::Items::Tracking
