/*
 * Start schedules a repeating check that drops dead presences and hands the remaining ones the
 * current radius; each presence then decides for itself whether to switch. Awake stores the camera
 * from which the radius is widened.
 */
#include "world/active_area.h"

#include <algorithm>

#include "engine/core/method_table.h"
#include "engine/render/camera.h"
#include "world/area_presence.h"

namespace Zorv::World::Areas {

namespace {
constexpr float kReferenceViewSize = 10.0f;
}

engine::Ref<ActiveArea> ActiveArea::current;

const engine::MethodTable* ActiveArea::Methods() const {
    // InvokeRepeating is given the name "Check", so the entry here and the string in Start must
    // stay the same.
    static const engine::MethodTable table = engine::MethodTable::Of<ActiveArea>({
        {"Check", &ActiveArea::Check},
    });
    return &table;
}

void ActiveArea::Awake() {
    if (enabled()) current = this;
    mainCamera = engine::Camera::main();
}

void ActiveArea::Start() {
    InvokeRepeating("Check", checkTime, checkTime);
}

float ActiveArea::Radius() const {
    const engine::Camera* view = mainCamera.Get();
    // A radius of 20 becomes 24 at a view size of 14 and 18 at a size of 8; without a camera it
    // stays 20.
    return radius.Value() + (view ? view->orthographicSize() - kReferenceViewSize : 0.0f);
}

void ActiveArea::Add(AreaPresence& presence) {
    if (std::find(activatingList.begin(), activatingList.end(), &presence) == activatingList.end())
        activatingList.emplace_back(&presence);
}

void ActiveArea::Remove(AreaPresence& presence) {
    std::erase_if(activatingList, [&presence](const engine::Ref<AreaPresence>& listed) {
        return listed.Identity() == &presence;
    });
}

void ActiveArea::Check() {
    const float within = Radius();
    std::erase_if(activatingList, [](const engine::Ref<AreaPresence>& listed) { return !listed; });
    // Switching objects on and off runs their callbacks, which may change the list.
    for (size_t i = 0; i < activatingList.size(); ++i) {
        if (AreaPresence* presence = activatingList[i].Get()) presence->CheckActive(*this, within);
    }
}

}  // namespace Zorv::World::Areas
