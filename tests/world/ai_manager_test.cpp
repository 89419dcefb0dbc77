/*
 * Checks how AIManager keeps its list of controllers and switches them off and on. Spawn builds a
 * microbe with a controller and a skin and hands it over; the tests then call DisableAllAI and
 * EnableAllAI and read the enabled flags, both lists and the listener counts on the microbe's
 * events. Deaths and destructions are played out as well, because the manager has to drop such
 * microbes from both lists.
 */
#include "world/ai_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "tests/world/ai_fixture.h"
#include "world/ai_controller.h"

namespace {

using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::AIController;
using Zorv::Microbes::Control::AI::AIManager;

class Manager : public aitest::AiTest {
protected:
    // A thinking microbe handed to the manager as a spawner hands it over.
    AIController& Spawn(const std::string& name) {
        Microbe& microbe = MakeMicrobe(name);
        AIController& controller = AddAI(microbe);
        // The controller is added before the skin, so the brain is already built when the manager
        // receives the microbe.
        Dress(microbe);
        manager.AddFromSpawn(&microbe.gameObject(), "Player");
        return controller;
    }
    bool Lists(const AIController& controller) const {
        for (const auto& listed : manager.controllers)
            if (listed.Get() == &controller) return true;
        return false;
    }

    AIManager& manager = Make("AI").AddComponent<AIManager>();
};

TEST_F(Manager, SwitchesEveryListedControllerOffAndOn) {
    AIController& one = Spawn("One");
    AIController& two = Spawn("Two");
    manager.DisableAllAI();
    EXPECT_FALSE(one.enabled());
    EXPECT_FALSE(two.enabled());
    EXPECT_EQ(manager.disabledControllers.size(), 2u);
    manager.EnableAllAI();
    EXPECT_TRUE(one.enabled());
    EXPECT_TRUE(two.enabled());
    EXPECT_TRUE(manager.disabledControllers.empty());
    EXPECT_TRUE(manager.currentAISetups.empty());
}

TEST_F(Manager, AMicrobeSpawnedWhileAllAIIsOffArrivesOffAndWakesWithTheRest) {
    // Nothing is listed yet, so the late microbe can be off only because the manager remembers the
    // switch.
    manager.DisableAllAI();
    AIController& late = Spawn("Late");
    EXPECT_FALSE(late.enabled());
    manager.EnableAllAI();
    EXPECT_TRUE(late.enabled());
    AIController& later = Spawn("Later");
    EXPECT_TRUE(later.enabled());
}

TEST_F(Manager, OneEnableAfterTwoDisablesWakesTheListedWhileNewcomersStillArriveOff) {
    AIController& early = Spawn("Early");
    manager.DisableAllAI();
    // Two disables and one enable leave one disable outstanding: the listed controller wakes at
    // the first enable, but newcomers arrive off until the second.
    manager.DisableAllAI();
    manager.EnableAllAI();
    EXPECT_TRUE(early.enabled());
    AIController& late = Spawn("Late");
    EXPECT_FALSE(late.enabled());
    manager.EnableAllAI();
    EXPECT_TRUE(late.enabled());
}

TEST_F(Manager, ObjectsWithoutAControllerAndTheListedAreNotAddedAgain) {
    manager.AddFromSpawn(&Make("Food"), "Food");
    manager.AddFromSpawn(nullptr, "Food");
    EXPECT_TRUE(manager.controllers.empty());
    AIController& one = Spawn("One");
    // Handing over the same object again must leave one entry and one death listener, or a death
    // would be handled twice.
    manager.AddFromSpawn(&one.gameObject(), "Player");
    EXPECT_EQ(manager.controllers.size(), 1u);
    EXPECT_EQ(one.microbe->OnDeathEvent.GetListenerCount(), 1u) << "subscribed once";
}

TEST_F(Manager, AMicrobeThatDiesOrIsDestroyedLeavesBothLists) {
    AIController& dying = Spawn("Dying");
    AIController& drifting = Spawn("Drifting");
    AIController& staying = Spawn("Staying");
    manager.DisableAllAI();
    Microbe& dead = *dying.microbe;
    // Far above the default health of 100, so one hit kills. The checks below come with no step in
    // between, so the removal happens within this call.
    dead.mainInjuring->Damage(1e6f);
    ASSERT_FALSE(dead.IsAlive());
    EXPECT_FALSE(Lists(dying));
    EXPECT_EQ(dead.OnDeathEvent.GetListenerCount(), 0u) << "unsubscribed";

    engine::Destroy(drifting.gameObject());  // as the grid drops one that drifted away alive
    Step();
    EXPECT_EQ(manager.controllers.size(), 1u);
    EXPECT_EQ(manager.disabledControllers.size(), 1u);
    EXPECT_TRUE(Lists(staying));
    manager.EnableAllAI();
    manager.DisableAllAI();
    EXPECT_FALSE(staying.enabled());
}

TEST_F(Manager, ADestroyedManagerLeavesNoListenerBehind) {
    AIController& one = Spawn("One");
    engine::Destroy(manager.gameObject());
    // The microbe outlives the manager, so a listener left behind would call into a destroyed
    // object.
    Step();
    EXPECT_EQ(one.microbe->OnDeathEvent.GetListenerCount(), 0u);
    EXPECT_EQ(one.microbe->OnDestroyEvent.GetListenerCount(), 0u);
}

}  // namespace
