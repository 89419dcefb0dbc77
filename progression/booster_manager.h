#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "progression/base_booster.h"

namespace Zorv::Player::Progress::Boosters {

// Boosters of which at most one runs: while one runs, every booster of the list is disabled.
class BoosterList {
public:
    BoosterList() = default;
    BoosterList(const BoosterList&) = delete;
    BoosterList& operator=(const BoosterList&) = delete;
    ~BoosterList();

    std::string listID;
    std::string listName;
    std::vector<BaseBooster*> boosters;

    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;
    BaseBoosterSignal OnActivatedEvent;
    BaseBoosterSignal OnDeactivatedEvent;

    const std::string& ListID() const { return listID; }
    const std::string& ListName() const { return listName; }
    const std::vector<BaseBooster*>& Boosters() const { return boosters; }

    // Hears every booster's start and end; a booster already running disables the others.
    void Init();
    void OnActivated(BaseBooster* booster);
    void OnDeactivated(BaseBooster* booster);

private:
    void StopListening();

    struct Heard {
        engine::Ref<BaseBooster> booster;
        engine::ListenerId activate = 0;
        engine::ListenerId deactivate = 0;
    };
    std::vector<Heard> heard;
};

// The booster lists; each is initialised when the manager is loaded.
class BoosterManager : public engine::DataAsset {
public:
    // Held by pointer: the boosters' listeners point at the lists.
    std::vector<std::unique_ptr<BoosterList>> lists;

    BoosterList& AddList(std::string listID, std::string listName, std::vector<BaseBooster*> boosters);
    // The first list of this id; null when there is none.
    BoosterList* GetBoosterList(std::string_view listID) const;

    void OnEnable() override;
};

}  // namespace Zorv::Player::Progress::Boosters
