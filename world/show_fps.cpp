/*
 * Counts Update calls and, when a period of real time has passed, turns the count into a rate and
 * writes it to the text.
 */
#include "world/show_fps.h"

#include "engine/core/format.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace UI {

void ShowFPS::Start() {
    m_FpsNextPeriod = engine::Time::realtimeSinceStartupAsDouble() + kPeriod;
}

void ShowFPS::Update() {
    ++m_FpsAccumulator;
    if (engine::Time::realtimeSinceStartupAsDouble() <= m_FpsNextPeriod) return;
    // 23 frames in 0.5 s give 46.
    m_CurrentFps = static_cast<int>(m_FpsAccumulator / kPeriod);
    m_FpsAccumulator = 0;
    // Stepped from the old deadline and not from the current time, so late frames don't add up to
    // a drift.
    m_FpsNextPeriod += kPeriod;
    if (FPSText) FPSText->SetText(engine::Format("{0} FPS", m_CurrentFps));
}

}  // namespace UI
