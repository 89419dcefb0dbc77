/*
 * Filters a food's activation down to the player's microbe and relays the food's HP as a float
 * signal. Start subscribes to the food set at that moment and keeps it in heard, so OnDestroy
 * unsubscribes from that same one.
 */
#include "progression/food_player_tracker.h"

#include "microbe/food.h"
#include "microbe/microbe.h"

namespace Zorv::Player::Progress::Trackers {

void FoodPlayerTracker::Start() {
    heard = food;
    if (::Food* eaten = heard.Get()) eaten->OnActivate.AddListener(this, &FoodPlayerTracker::ActivateFood);
}

void FoodPlayerTracker::OnDestroy() {
    if (::Food* eaten = heard.Get()) eaten->OnActivate.RemoveListener(this, &FoodPlayerTracker::ActivateFood);
}

void FoodPlayerTracker::ActivateFood(Microbes::Microbe* eater) {
    if (eater && eater->isPlayer) OnPlayerCollect.Invoke(eater);
}

void FoodPlayerTracker::OnTrackHP(Microbes::Microbe*) {
    if (const ::Food* eaten = food.Get()) InvokeEvent(static_cast<float>(eaten->hp));
}

}  // namespace Zorv::Player::Progress::Trackers
