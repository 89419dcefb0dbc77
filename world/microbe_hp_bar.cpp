/*
 * Copies a bar template for one microbe, fills it from the microbe's health and ties it to two
 * feeds: a damage listener that sets the value and a follower component that moves it. The
 * constructor may stop early and leave bar empty, which callers can tell from progressBar().
 */
#include "world/microbe_hp_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "foundation/progress_bar.h"
#include "microbe/following_target.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"

namespace UI {

MicrobeHPBar::MicrobeHPBar(Zorv::Microbes::Microbe* shown, const engine::Template& original,
                           engine::Transform* parent)
    : microbe(shown) {
    Zorv::Mechanics::Injurable* hp = shown ? shown->mainInjuring.Get() : nullptr;
    if (!hp || !original.valid()) return;
    engine::GameObject& copy = engine::Instantiate(original, parent);
    ProgressBar* made = copy.GetComponent<ProgressBar>();
    if (!made) {
        engine::Destroy(&copy);
        return;
    }
    bar = made;
    health = hp;
    made->maxValue = hp->MaxHealth();
    made->SetValue(hp->Health());
    // The listener captures a Ref rather than this, so a hit that arrives after the bar is gone
    // finds null and does nothing.
    damaged = hp->OnDamaged.AddListener([shownBar = bar](Zorv::Mechanics::Injurable*, float, float rest) {
        if (ProgressBar* live = shownBar.Get()) live->SetValue(rest);
    });

    copy.SetActive(true);
    engine::Transform& place = copy.transform();
    const engine::Vector3 centre = shown->transform().position();
    // Only x and y come from the microbe; z stays the copy's own, and the offset taken below keeps
    // that depth while following.
    place.SetPosition({centre.x, centre.y + kHeight, place.position().z});
    auto& follower = copy.AddComponent<FollowingTarget>();
    follower.target = &shown->transform();
    follower.speed = -1.0f;  // placed exactly, not eased
    follower.offset = place.position() - centre;
}

void MicrobeHPBar::Remove() {
    if (ProgressBar* shownBar = bar.Get()) engine::Destroy(&shownBar->gameObject());
    if (Zorv::Mechanics::Injurable* hp = health.Get()) hp->OnDamaged.RemoveListener(damaged);
    // Both references are emptied, so a second call does nothing.
    bar = nullptr;
    health = nullptr;
}

}  // namespace UI
