/*
 * Checks that an object returns to a remembered place and reports it, at once or after a delay.
 * SetUp lets the first frame take the snapshot, then moves the object away so that a return shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "world/respawner.h"

namespace {

using Zorv::Mechanics::Spawn::Respawner;

class RespawnerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        object.transform().SetPosition({2.0f, 3.0f, 4.0f});
        respawner = &object.AddComponent<Respawner>();
        // Must be set before the Step below, whose frame takes the snapshot at 2, 3, 4.
        respawner->snapshotOnStart = true;
        respawner->OnRespawn.AddListener([this](engine::GameObject* back) { heard.push_back(back); });
        Step();
        object.transform().SetPosition({9.0f, 9.0f, 9.0f});
    }
    engine::GameObject& object = Make("Cell");
    Respawner* respawner = nullptr;
    std::vector<engine::GameObject*> heard;
};

TEST_F(RespawnerTest, RespawnReturnsToTheFirstFramesPlaceAtDepth0AndSaysSo) {
    respawner->Respawn();
    EXPECT_EQ(object.transform().position(), (engine::Vector3{2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(heard, std::vector<engine::GameObject*>{&object});
}

TEST_F(RespawnerTest, ASnapshotMovesTheReturnPlaceAndADelayWaits) {
    // Replaces the first frame's place with 9, 9, 9. The return keeps x and y but sets the depth
    // to 0.
    respawner->Snapshot();
    object.transform().SetPosition({0.0f, 0.0f, 0.0f});
    respawner->Respawn(1.0f);
    // Still 0.1 s short of the delay; the next step ends at 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(heard.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(object.transform().position(), (engine::Vector3{9.0f, 9.0f, 0.0f}));
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
