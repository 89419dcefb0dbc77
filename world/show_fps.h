#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace UI {

// The frame rate, counted over every half second of real time and shown as "{0} FPS".
class ShowFPS : public engine::Component {
public:
    engine::Ref<engine::Text> FPSText;

    int CurrentFps() const { return m_CurrentFps; }

    void Start() override;
    void Update() override;

private:
    static constexpr double kPeriod = 0.5;

    int m_FpsAccumulator = 0;
    // Real seconds; kept at full precision so that whole periods of frames stay whole.
    double m_FpsNextPeriod = 0.0;
    int m_CurrentFps = 0;
};

}  // namespace UI
