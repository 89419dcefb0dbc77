#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "foundation/signals.h"

namespace Zorv::Player::Progress::Boosters {

class BaseBooster;
class BoosterList;
class BoosterManager;

// Shows a running booster: its icon, then once a real second the time left and the progress,
// ending the booster when its duration has passed. It follows one booster, or whichever
// booster of a list starts.
class BoosterListener : public engine::Component {
public:
    engine::Ref<BoosterManager> boosterManager;
    BaseBooster* booster = nullptr;
    std::string listId;
    // "hh\:mm\:ss" for boosters of an hour or more.
    std::string timeFormat = "mm\\:ss";

    StringSignal OnTimeRest;
    FloatSignal OnProgress;
    Events::SpriteSignal OnIcon;
    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;

    void Activate(BaseBooster* shown);
    void Deactivate();

    // Hears the list, and shows what of it already runs.
    void Awake() override;
    // Checks the booster it was given, and shows it while it runs.
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Listen(BaseBooster* shown);
    BoosterList* List() const;

    engine::RoutineHandle listening;
    engine::ListenerId listListener = 0;
    bool formatReported = false;
};

// Starts the booster it is given, while that booster is enabled.
class BoostActivator : public engine::Component {
public:
    engine::Event<> OnActivate;
    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;

    BaseBooster* Booster() const { return booster; }
    void SetBooster(BaseBooster* value);
    void ResetBooster() { SetBooster(nullptr); }
    void Activate();

private:
    BaseBooster* booster = nullptr;
};

}  // namespace Zorv::Player::Progress::Boosters
