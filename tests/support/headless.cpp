#include "tests/support/headless.h"

#include "engine/core/random.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/paths.h"
#include "engine/store/preference_store.h"

namespace testsupport {

engine::DateTime StartOfTest() {
    return engine::MakeDateTime(2026, 1, 1, 12, 0, 0);
}

HeadlessTest::HeadlessTest()
    : log_(true),
      runtime_(std::make_unique<engine::Runtime>()),
      wallClock_(std::make_shared<engine::ManualWallClock>(StartOfTest())) {
    engine::Random::InitState(kSeed);
    engine::Paths::SetAssetsDirectory(kAssetsDirectory);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::WallClock::SetSource(wallClock_);
    engine::Config::Clear();
    engine::Config::SetEnvironmentEnabled(false);
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto sink = std::make_unique<engine::RecordingAnalyticsSink>();
    // The raw pointer is taken before ownership moves to Analytics, and is good only while that
    // sink stays installed.
    analytics_ = sink.get();
    engine::Analytics::SetSink(std::move(sink));
}

void HeadlessTest::Restart() {
    const engine::DateTime now = wallClock_->Now();
    // Reset first, so that the old runtime is gone before the new one is built.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    wallClock_->Set(now);
}

HeadlessTest::~HeadlessTest() {
    runtime_.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    engine::WallClock::SetSource(nullptr);
    engine::Config::Clear();
    engine::Config::SetEnvironmentEnabled(true);
    engine::Device::SetInternetReachability(std::nullopt);
    engine::Analytics::SetSink(nullptr);
}

}  // namespace testsupport
