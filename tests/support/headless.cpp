#include "tests/support/headless.h"

#include "engine/core/random.h"
#include "engine/store/preference_store.h"

namespace testsupport {

HeadlessTest::HeadlessTest() : log_(true), runtime_(std::make_unique<engine::Runtime>()) {
    engine::Random::InitState(kSeed);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
}

void HeadlessTest::Restart() {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
}

HeadlessTest::~HeadlessTest() {
    runtime_.reset();
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace testsupport
