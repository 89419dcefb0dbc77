#include "tests/support/headless.h"

#include "engine/core/random.h"

namespace testsupport {

HeadlessTest::HeadlessTest() : log_(true), runtime_(std::make_unique<engine::Runtime>()) {
    engine::Random::InitState(kSeed);
}

HeadlessTest::~HeadlessTest() { runtime_.reset(); }

}  // namespace testsupport
