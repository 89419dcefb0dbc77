#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 45.0f;
inline constexpr uint64_t kSeed = 20261226;

// A fresh headless run for each test: its own runtime on a manual clock, a seeded
// random source and a log capture that keeps the console quiet.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    ~HeadlessTest() override;

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return log_; }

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
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testsupport
