/*
 * Links the boosters of a list so that the start of one disables them all and its end enables them
 * again. Init subscribes to each booster, and the two handlers switch the enabled flags before
 * raising the list's own events. The manager owns the lists and initialises them in OnEnable.
 */
#include "progression/booster_manager.h"

#include <algorithm>

namespace Zorv::Player::Progress::Boosters {

BoosterList::~BoosterList() {
    StopListening();
}

void BoosterList::Init() {
    // Init can run again on a later OnEnable; clearing the old subscriptions first keeps each
    // event from being handled twice.
    StopListening();
    for (BaseBooster* booster : boosters) {
        if (!booster) continue;
        heard.push_back({booster, booster->OnActivate.AddListener([this](BaseBooster* b) { OnActivated(b); }),
                         booster->OnDeactivate.AddListener([this](BaseBooster* b) { OnDeactivated(b); })});
    }
    // A booster already running raised its event before anyone listened, so the first one found is
    // handled as if it had just started.
    auto running = std::ranges::find_if(boosters, [](BaseBooster* b) { return b && b->IsActive(); });
    if (running != boosters.end()) OnActivated(*running);
}

// The started booster is disabled too, which keeps BoostActivator from starting it again during
// its run. Flags change first, so listeners of the list's events see the final state.
void BoosterList::OnActivated(BaseBooster* booster) {
    for (BaseBooster* each : boosters) {
        if (each) each->SetIsEnabled(false);
    }
    OnDisabled.Invoke();
    OnActivatedEvent.Invoke(booster);
}

void BoosterList::OnDeactivated(BaseBooster* booster) {
    for (BaseBooster* each : boosters) {
        if (each) each->SetIsEnabled(true);
    }
    OnEnabled.Invoke();
    OnDeactivatedEvent.Invoke(booster);
}

// The listeners capture this list, so they must be gone before it is destroyed. A booster that no
// longer exists is skipped.
void BoosterList::StopListening() {
    for (const Heard& each : heard) {
        if (BaseBooster* booster = each.booster.Get()) {
            booster->OnActivate.RemoveListener(each.activate);
            booster->OnDeactivate.RemoveListener(each.deactivate);
        }
    }
    heard.clear();
}

// Init is not called here, so a list added after OnEnable hears nothing until Init runs. The
// returned reference stays valid as further lists are added, since each list has its own
// allocation.
BoosterList& BoosterManager::AddList(std::string listID, std::string listName,
                                     std::vector<BaseBooster*> boosters) {
    auto& list = *lists.emplace_back(std::make_unique<BoosterList>());
    list.listID = std::move(listID);
    list.listName = std::move(listName);
    list.boosters = std::move(boosters);
    return list;
}

BoosterList* BoosterManager::GetBoosterList(std::string_view listID) const {
    auto found = std::ranges::find_if(lists, [listID](const auto& list) { return list->listID == listID; });
    return found == lists.end() ? nullptr : found->get();
}

void BoosterManager::OnEnable() {
    for (const auto& list : lists) list->Init();
}

}  // namespace Zorv::Player::Progress::Boosters
