#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless.h"

namespace tweentest {

// Frames of a quarter second: exact in binary, so pass boundaries fall on frames.
inline constexpr float kQuarter = 0.25f;

class TweenTest : public testsupport::HeadlessTest {
protected:
    engine::Transform& Body(const std::string& name = "Body") { return Make(name).transform(); }
    void Quarters(int count) { Step(count, kQuarter); }
    static float X(const engine::Transform& t) { return t.localPosition().x; }
    engine::TweenSystem& tweens() { return runtime().GetSystem<engine::TweenSystem>(); }

    // A linear move of the local x from where it is to `to`.
    engine::Tween MoveX(engine::Transform& t, float to, float duration) {
        engine::Vector3 p = t.localPosition();
        return engine::DOLocalMove(t, {to, p.y, p.z}, duration).SetEase(engine::Ease::Linear);
    }

    // What happened, in order, for callback tests.
    std::vector<std::string> events;
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

}  // namespace tweentest
