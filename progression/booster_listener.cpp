/*
 * Feeds a display from a running booster and lets a button start one. BoosterListener gets its
 * booster from its own field or from a list's activation event, then runs a coroutine that reports
 * once a second until the booster stops. That loop also calls CheckContinuation, which is what
 * ends an expired booster while it is shown. BoostActivator starts the booster it holds if that is
 * enabled.
 */
#include "progression/booster_listener.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time_span_format.h"
#include "progression/base_booster.h"
#include "progression/booster_manager.h"

namespace Zorv::Player::Progress::Boosters {

BoosterList* BoosterListener::List() const {
    BoosterManager* manager = boosterManager.Get();
    return manager && !listId.empty() ? manager->GetBoosterList(listId) : nullptr;
}

void BoosterListener::Awake() {
    BoosterList* list = List();
    if (!list) return;
    listListener = list->OnActivatedEvent.AddListener(this, &BoosterListener::Activate);
    // A booster that started before this subscription would otherwise stay unseen until its next
    // activation.
    for (BaseBooster* each : list->Boosters()) {
        if (each && each->IsActive()) Activate(each);
    }
}

void BoosterListener::OnEnable() {
    if (!booster) return;
    // Time may have run out while this component was disabled, so expiry is settled before the
    // state is read.
    booster->CheckContinuation();
    if (booster->IsActive())
        Activate(booster);
    else
        Deactivate();
}

void BoosterListener::OnDestroy() {
    if (BoosterList* list = List()) list->OnActivatedEvent.RemoveListener(listListener);
    listListener = 0;
}

void BoosterListener::Activate(BaseBooster* shown) {
    if (!shown) return;
    OnIcon.Invoke(shown->image);
    // Stopping the previous coroutine leaves one loop reporting, even when a running booster is
    // activated again.
    StopCoroutine(listening);
    listening = StartCoroutine(Listen(shown));
    OnActivate.Invoke();
}

void BoosterListener::Deactivate() {
    booster = nullptr;
    OnDeactivate.Invoke();
}

engine::Routine BoosterListener::Listen(BaseBooster* shown) {
    while (shown->IsActive()) {
        std::optional<std::string> rest = engine::FormatTimeSpan(shown->TimeRest(), timeFormat);
        // The flag limits the warning to one per listener; otherwise a bad format would log every
        // second. The text is then sent empty while progress goes on.
        if (!rest && !formatReported) {
            formatReported = true;
            engine::Log::WarningFormat("{0}: \"{1}\" is not a time-span format.", gameObject().name,
                                       timeFormat);
        }
        OnTimeRest.Invoke(rest.value_or(""));
        OnProgress.Invoke(shown->Progress());
        co_await engine::WaitForSecondsRealtime(1.0f);
        shown->CheckContinuation();
    }
    Deactivate();
}

void BoostActivator::SetBooster(BaseBooster* value) {
    booster = value;
    // No booster at all is reported as disabled.
    if (booster && booster->IsEnabled())
        OnEnabled.Invoke();
    else
        OnDisabled.Invoke();
}

void BoostActivator::Activate() {
    // The state is checked again because the booster may have been disabled since SetBooster, as a
    // BoosterList does when one of its boosters starts.
    if (!booster || !booster->IsEnabled()) return;
    booster->Activate();
    OnActivate.Invoke();
}

}  // namespace Zorv::Player::Progress::Boosters
