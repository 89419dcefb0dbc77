#include "microbe/influence.h"

#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace Zorv::Mechanics::Influences {

void Influence::SetData(std::shared_ptr<InfluenceData> value) {
    data = std::move(value);
    if (data) time = data->time.Value();
}

void Influence::Start() {
    StartCoroutine(Life());
}

engine::Routine Influence::Life() {
    co_await engine::WaitForSeconds(data ? data->delay : 0.0f);
    if (data && data->mode == InfluenceMode::Permanent) {
        time = data->time.Value();
        // SetData refreshes the time left, so a refreshed effect runs on.
        while (time > 0.0f) {
            time -= engine::Time::deltaTime();
            DoInfluence();
            if (time > 0.0f) co_await engine::NextFrame{};
        }
    } else if (data) {
        DoInfluence();
    }
    engine::Destroy(this);
}

}  // namespace Zorv::Mechanics::Influences
