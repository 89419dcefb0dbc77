#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/culture.h"
#include "engine/time/wall_clock.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 45.0f;
inline constexpr uint64_t kSeed = 20261226;
inline constexpr const char* kAssetsDirectory = MICROBES_ASSETS_DIR;
// Where the wall clock stands when a test begins: 2026-01-01 12:00:00 local time.
engine::DateTime StartOfTest();

// A fresh headless run for each test: its own runtime on a manual clock, a wall clock
// that starts at StartOfTest() and moves with the frames, the sources' assets folder, a
// seeded random source, an in-memory store, recorded analytics, no configuration settings
// (the environment is not read), a device set to US English, no internet and a log
// capture that keeps the console quiet.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    ~HeadlessTest() override;

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return log_; }
    engine::ManualWallClock& wallClock() { return *wallClock_; }
    engine::RecordingAnalyticsSink& analytics() { return *analytics_; }

    void Step(int frames = 1, float dt = kFrame) { runtime_->Frames(frames, dt); }
    // A simulated restart of the game: a new run with the same stored preferences.
    void Restart();
    void StepSeconds(float seconds, float dt = kFrame) { runtime_->RunFor(seconds, dt); }

    // A new object in the test's scene.
    engine::GameObject& Make(const std::string& name = "Object", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

private:
    engine::LogCapture log_;
    engine::ScopedLocale locale_{"en_US.UTF-8"};
    engine::RecordingAnalyticsSink* analytics_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::ManualWallClock> wallClock_;
};

}  // namespace testsupport
