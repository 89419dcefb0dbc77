/*
 * Checks how the AI of a virus carrier weighs the virus, the enemy base and its rivals. While the
 * virus is free, a pull toward it acts on the microbe; once the microbe carries it, the microbe's
 * virus point is aimed at the enemy base instead, with the weight of the last victim chosen. The
 * fixture sets up two teams, both bases, a rival and a detector. Think then adds the controller,
 * and the tests move or hand over the virus and step or call Decide to see the new outcome.
 * Infection, detection and loss are triggered by direct calls.
 */
#include "world/virus_carrier_ai_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/microbe_detector.h"
#include "microbe/motion.h"
#include "tests/world/ai_fixture.h"
#include "world/vc_team.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace {

using engine::Vector2;
using Zorv::Mechanics::VirusCarrier::Virus;
using Zorv::Mechanics::VirusCarrier::VirusHost;
using Zorv::Mechanics::VirusCarrier::Teams::VCTeam;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::VirusCarrierAIController;

// An AI microbe of team "Us" at the origin with the team's virus, both bases (a microbe each,
// the enemy's at +x 20 with four bones) and a rival of team "Them".
class VirusCarrierAI : public aitest::AiTest {
protected:
    VirusCarrierAI() {
        us = &Make("Us").AddComponent<VCTeam>();
        them = &Make("Them").AddComponent<VCTeam>();
        virus = &Make("Virus").AddComponent<Virus>();
        us->virus = virus;
        ourBase = &MakeMicrobe("Our Base", {.position = {-20, 0}, .bones = 4});
        theirBase = &MakeMicrobe("Their Base", {.position = {20, 0}, .bones = 4});
        // A team refers to its bases through the part of the microbe that takes damage, not the
        // microbe itself; the ignore list checked in the last test needs the way back from it.
        us->myBase = ourBase->mainInjuring;
        us->enemyBase = theirBase->mainInjuring;
        self = &MakeMicrobe("Self", {.hp = 100, .power = 1, .team = us});
        selfHost = &self->gameObject().AddComponent<VirusHost>();
        // Given the same HP and power as the controlled microbe, so neither has an edge until a
        // test changes something.
        rival = &MakeMicrobe("Rival", {.position = {2, 0}, .hp = 100, .power = 1, .team = them});
        rivalHost = &rival->gameObject().AddComponent<VirusHost>();
        detector =
            &Make("Detector", &self->transform()).AddComponent<Zorv::Microbes::Items::MicrobeDetector>();
        point = &Make("Virus Point", &self->transform()).AddComponent<Zorv::Microbes::Items::ItemPoint>();
    }

    // Detector and virus point are handed over before the first step, so the controller has them
    // on its first frame. The microbe is dressed only after that, and the second step lets the
    // controller act on it.
    VirusCarrierAIController& Think() {
        auto& controller = self->gameObject().AddComponent<VirusCarrierAIController>();
        controller.detector = &detector->gameObject();
        controller.virusItemPoint = point;
        Step();
        Dress(*self);
        Step();
        return controller;
    }
    static float VirusPull(const VirusCarrierAIController& controller) {
        // The virus is the second of the external factors, so this index depends on the order in
        // which the controller adds them.
        return controller.externalFactors[1]->factor;
    }
    static float WinFactor(VirusCarrierAIController& controller) {
        // Reads the first known enemy, so a microbe must have been reported as detected before
        // this is called. The value dates from the last decision.
        return controller.enemyBrainAreas.at(0)->n_winFactorByRevenge->Extract()->factor;
    }

    VCTeam* us = nullptr;
    VCTeam* them = nullptr;
    Virus* virus = nullptr;
    Microbe* ourBase = nullptr;
    Microbe* theirBase = nullptr;
    Microbe* self = nullptr;
    VirusHost* selfHost = nullptr;
    Microbe* rival = nullptr;
    VirusHost* rivalHost = nullptr;
    Zorv::Microbes::Items::MicrobeDetector* detector = nullptr;
    Zorv::Microbes::Items::ItemPoint* point = nullptr;
};

TEST_F(VirusCarrierAI, AFreeVirusPullsHardestOnTopAndNotAtAHundredUnits) {
    VirusCarrierAIController& controller = Think();
    EXPECT_EQ(controller.myHost.Get(), selfHost);
    EXPECT_EQ(controller.myTeam.Get(), us);
    struct Case {
        float x;
        float pull;
    };
    // The pull falls evenly from 10 to 0 over a hundred units: at 50 it is 10 * (1 - 50 / 100) =
    // 5. Beyond a hundred it stays 0 and does not turn into a push.
    for (const Case& c : {Case{0.0f, 10.0f}, Case{50.0f, 5.0f}, Case{100.0f, 0.0f}, Case{150.0f, 0.0f}}) {
        virus->transform().SetPosition({c.x, 0.0f, 0.0f});
        Step();
        EXPECT_NEAR(VirusPull(controller), c.pull, 1e-4f) << "virus at " << c.x;
    }
    virus->transform().SetPosition({0.0f, 50.0f, 0.0f});
    Step();
    const Vector2 toward = controller.externalFactors[1]->GetDirection(nullptr);
    EXPECT_NEAR(toward.x, 0.0f, 1e-4f);
    // The direction carries the strength as its length: 50 units straight up gives (0, 5), not a
    // unit vector.
    EXPECT_NEAR(toward.y, 5.0f, 1e-4f) << "from the microbe toward the virus";
}

TEST_F(VirusCarrierAI, AVirusOnAnotherHostPullsNothing) {
    VirusCarrierAIController& controller = Think();
    rivalHost->Infect(virus);
    Step();
    EXPECT_EQ(VirusPull(controller), 0.0f);
    EXPECT_NE(controller.activePoint.point.Get(), point) << "only a carrier uses the virus point";
}

TEST_F(VirusCarrierAI, ACarrierAimsItsVirusPointAtTheEnemyBasesNearestBone) {
    VirusCarrierAIController& controller = Think();
    // The handler that moves the point is connected by the test, and it has to be in place before
    // Infect raises the event.
    selfHost->OnInfected.AddListener(&controller, &VirusCarrierAIController::SetVirusPointPosition);
    virus->transform().SetPosition({1.0f, 0.5f, 0.0f});
    selfHost->Infect(virus);
    // Checked without a step: the point is moved during the infection itself, not on the next
    // frame.
    EXPECT_EQ(Vector2(point->transform().position()), Vector2(1.0f, 0.5f))
        << "the point moves onto the virus";
    ASSERT_TRUE(controller.enemyBaseClosestPoint);
    // The base stands at x 20 and the virus at x 1, so the nearest of its four bones is the one
    // toward negative x.
    EXPECT_EQ(controller.enemyBaseClosestPoint.Get(), theirBase->motion->bones[2]->transform())
        << "the bone on the base's side facing the virus";
    Step();
    EXPECT_EQ(VirusPull(controller), 0.0f);
    EXPECT_EQ(controller.activePoint.point.Get(), point);
    EXPECT_EQ(controller.activePoint.target.Get(), controller.enemyBaseClosestPoint.Get());
    EXPECT_EQ(controller.activePoint.factor, 0.0f) << "no victim chosen yet: no pull toward the base";
}

TEST_F(VirusCarrierAI, ACarrierSteersToTheBaseByTheWeightOfTheLastVictimItFound) {
    VirusCarrierAIController& controller = Think();
    // At 20 HP against 100 the rival is weak enough to be chosen, which gives the decision a
    // weight above zero.
    rival->mainInjuring->SetHealth(20.0f);
    controller.OnDetectedMicrobe(rival);
    controller.Decide();
    const float weight = controller.activePoint.factor;
    ASSERT_GT(weight, 0.0f) << "a weak rival is a victim";
    selfHost->OnInfected.AddListener(&controller, &VirusCarrierAIController::SetVirusPointPosition);
    selfHost->Infect(virus);
    // Takes away the only candidate, so the next decision finds no victim and the earlier weight
    // must survive it.
    controller.OnLostMicrobe(rival);
    controller.Decide();
    Step();
    EXPECT_EQ(controller.activePoint.point.Get(), point);
    EXPECT_FLOAT_EQ(controller.activePoint.factor, weight) << "a decision without a victim keeps the weight";
}

TEST_F(VirusCarrierAI, AnEnemyCarrierIsAPrimeVictimAndACarrierFightsLessKeenly) {
    VirusCarrierAIController& controller = Think();
    // A second virus, so the rival can be a carrier while the team's own stays free for the
    // microbe to take later.
    Virus& other = Make("Other Virus").AddComponent<Virus>();
    controller.OnDetectedMicrobe(rival);
    controller.Decide();
    EXPECT_FLOAT_EQ(WinFactor(controller), 0.0f) << "equal rivals";
    rivalHost->Infect(&other);
    controller.Decide();
    // Equal rivals score 0, and the virus the rival carries adds 5.
    EXPECT_FLOAT_EQ(WinFactor(controller), 5.0f);
    selfHost->Infect(virus);
    controller.Decide();
    // Carrying a virus itself, the microbe divides the same score by three: 5 becomes about 1.67.
    EXPECT_FLOAT_EQ(WinFactor(controller), 5.0f / 3.0f);
}

TEST_F(VirusCarrierAI, TheBasesAreNeverEnemies) {
    Think();
    // The bases are microbes too and could be detected as such, so the controller enters both in
    // the detector's ignore list, its own first.
    ASSERT_EQ(detector->ignoreMicrobes.size(), 2u);
    EXPECT_EQ(detector->ignoreMicrobes[0].Get(), ourBase);
    EXPECT_EQ(detector->ignoreMicrobes[1].Get(), theirBase);
}

}  // namespace
