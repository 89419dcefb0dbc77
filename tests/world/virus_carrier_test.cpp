/*
 * Drives the virus-carrier rules without a display, from a single contact up to the end of a
 * match. The fixtures and tests attach listeners that write events into vectors, so one comparison
 * checks content, count and order together. Viruses and hosts are exercised by direct calls to
 * their trigger and infect methods, while moves, notices and the delayed end need the Step calls
 * that advance time. Listeners have to be attached before the call under test, since an event
 * raised earlier leaves no trace in the vectors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/color_setting.h"
#include "microbe/bone_2d.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/team.h"
#include "progression/vc_results_tracker.h"
#include "tests/support/headless.h"
#include "tests/support/phrases.h"
#include "world/big_notification.h"
#include "world/move_virus_to_bone.h"
#include "world/score.h"
#include "world/vc_notifications.h"
#include "world/vc_team.h"
#include "world/virus.h"
#include "world/virus_carrier_manager.h"
#include "world/virus_host.h"

namespace {

using engine::Vector3;
using Zorv::Mechanics::Scores::Score;
using Zorv::Mechanics::Scores::ScoreLimit;
using Zorv::Mechanics::Teams::Team;
using Zorv::Mechanics::Teams::TeamInstance;
using Zorv::Mechanics::VirusCarrier::MoveVirusToBone;
using Zorv::Mechanics::VirusCarrier::VCNotifications;
using Zorv::Mechanics::VirusCarrier::Virus;
using Zorv::Mechanics::VirusCarrier::VirusHost;
using Zorv::Player::Progress::Results::VCResultsTracker;

// Compares x and y only, each within 0.0001; a caller that cares about depth needs its own check
// of z.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A free virus and bodies it may touch: each a tagged collider object, with or without a host.
class Infection : public testsupport::HeadlessTest {
protected:
    // Both listeners write to the same vector, which lets a test see whether leaving one host
    // comes before joining the next. They are attached before any contact, so heard holds every
    // host change of this virus.
    Infection() {
        virus = &Make("Virus").AddComponent<Virus>();
        virus->transform().SetPosition({3.0f, 4.0f, 0.0f});
        virus->OnHost.AddListener([this](VirusHost* host) { heard.push_back("host " + Name(host)); });
        virus->OnUnHost.AddListener([this](VirusHost* host) { heard.push_back("unhost " + Name(host)); });
    }
    // Accepts null, so an event that carries no host is logged as "none" instead of being
    // dereferenced.
    static std::string Name(const VirusHost* host) { return host ? host->gameObject().name : "none"; }

    // A body with a collider under the tag, a host when asked.
    engine::CircleCollider2D& Body(const std::string& name, const std::string& tag, bool host) {
        engine::GameObject& object = Make(name);
        object.tag = tag;
        // The offset and the scale of 2 make local and world coordinates differ. A virus parented
        // without keeping its world position would land elsewhere and fail the position checks.
        object.transform().SetPosition({10.0f, 0.0f, 0.0f});
        object.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        if (host) object.AddComponent<VirusHost>();
        return object.AddComponent<engine::CircleCollider2D>();
    }

    Virus* virus = nullptr;
    // Events in the order they were raised, such as "host First" followed by "unhost First".
    std::vector<std::string> heard;
};

// Two bodies are touched in turn and only the first contact may take hold. The second body is then
// used again to show that contacts count once more after FreeHost.
TEST_F(Infection, AFreeVirusRidesOnTheFirstHostItTouchesWhereItStands) {
    engine::CircleCollider2D& first = Body("First", "Injurable", true);
    engine::CircleCollider2D& second = Body("Second", "Injurable", true);
    std::vector<Virus*> infected;
    first.GetComponent<VirusHost>()->OnInfected.AddListener([&](Virus* v) { infected.push_back(v); });
    virus->OnTriggerEnter2D(first);
    virus->OnTriggerEnter2D(second);
    EXPECT_EQ(virus->CurrentHost(), first.GetComponent<VirusHost>());
    EXPECT_TRUE(virus->Hosted());
    EXPECT_EQ(virus->transform().parent(), &first.transform());
    // Under a parent at (10, 0) with scale 2, keeping the world position means a local position of
    // ((3 - 10) / 2, 4 / 2) = (-3.5, 2).
    ExpectNear(virus->transform().position(), {3.0f, 4.0f, 0.0f}, "re-parented where it stood");
    EXPECT_EQ(infected, (std::vector<Virus*>{virus}));
    EXPECT_TRUE(first.GetComponent<VirusHost>()->IsInfected());
    EXPECT_FALSE(second.GetComponent<VirusHost>()->IsInfected()) << "a hosted virus ignores contacts";
    EXPECT_EQ(heard, (std::vector<std::string>{"host First"}));

    // The host moves 10 to the right and carries its child along: x becomes 20 + 2 * -3.5 = 13,
    // and y stays 2 * 2 = 4. FreeHost has to drop the parent without losing that position.
    first.transform().SetPosition({20.0f, 0.0f, 0.0f});
    virus->FreeHost();
    EXPECT_EQ(virus->transform().parent(), nullptr);
    ExpectNear(virus->transform().position(), {13.0f, 4.0f, 0.0f}, "freed where the host carried it");
    EXPECT_FALSE(first.GetComponent<VirusHost>()->IsInfected());
    virus->OnTriggerEnter2D(second);
    EXPECT_EQ(virus->CurrentHost(), second.GetComponent<VirusHost>()) << "free again, it catches on";
    EXPECT_EQ(heard, (std::vector<std::string>{"host First", "unhost First", "host Second"}));
}

TEST_F(Infection, AHostThatIsNotInfectableUntaggedOrMissingLeavesTheVirusFree) {
    engine::CircleCollider2D& immune = Body("Immune", "Injurable", true);
    immune.GetComponent<VirusHost>()->SetInfectable(false);
    // Each body fails exactly one condition: the first has tag and host but refuses infection, the
    // second has a host under the wrong tag, the third has the right tag and no host. One virus
    // serves for all three because it must still be free after each contact.
    for (engine::CircleCollider2D* body :
         {&immune, &Body("Untagged", "Untagged", true), &Body("No Host", "Injurable", false)}) {
        virus->OnTriggerEnter2D(*body);
        EXPECT_FALSE(virus->Hosted()) << body->gameObject().name;
        EXPECT_EQ(virus->transform().parent(), nullptr) << body->gameObject().name;
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(Infection, AGoneHostCountsAsNone) {
    engine::CircleCollider2D& body = Body("Host", "Injurable", true);
    // Set before the contact, while the virus is still free. The virus has to outlive the body
    // destroyed below, because the test goes on using it.
    virus->selfTransform = &Make("Elsewhere").transform();
    virus->OnTriggerEnter2D(body);
    ASSERT_TRUE(virus->Hosted());
    engine::Destroy(&body.gameObject());
    // Lets the destruction go through before the virus is asked for its host.
    Step();
    EXPECT_EQ(virus->CurrentHost(), nullptr);
    EXPECT_FALSE(virus->Hosted());
    // Freeing a virus whose host is already gone must be harmless, as callers cannot know that the
    // host went away first.
    EXPECT_NO_FATAL_FAILURE(virus->FreeHost());
    engine::CircleCollider2D& next = Body("Next", "Injurable", true);
    virus->OnTriggerEnter2D(next);
    EXPECT_EQ(virus->CurrentHost(), next.GetComponent<VirusHost>()) << "free to catch on again";
}

TEST_F(Infection, LettingAllGoFreesEveryVirusEvenWhenAListenerChangesTheList) {
    VirusHost& host = *Body("Host", "Injurable", true).GetComponent<VirusHost>();
    // The order here is the order of infection, and the expected order of release is written in
    // terms of these indices.
    std::vector<Virus*> viruses{virus, &Make("Second").AddComponent<Virus>(),
                                &Make("Third").AddComponent<Virus>()};
    for (Virus* v : viruses) host.Infect(v);
    // Infecting with a virus the host already carries must not list it twice, or it would turn up
    // twice in freed.
    host.Infect(virus);
    std::vector<Virus*> freed;
    // Releases the third virus from inside the callback for the first, so the host's list shrinks
    // while UnInfectAll is working through it. The push comes before the nested call; otherwise
    // the third virus would be recorded ahead of the first.
    host.OnUnInfected.AddListener([&](Virus* v) {
        freed.push_back(v);
        if (v == viruses[0]) host.UnInfect(viruses[2]);
    });
    host.UnInfectAll();
    // The first virus is recorded, its callback releases the third, and the outer pass then goes
    // on to the second: 0, 2, 1. The third is not released again when the pass would have reached
    // it.
    EXPECT_EQ(freed, (std::vector<Virus*>{viruses[0], viruses[2], viruses[1]}));
    EXPECT_FALSE(host.IsInfected());
    for (Virus* v : viruses) EXPECT_FALSE(v->Hosted());
}

TEST_F(Infection, AVirusMovedToAnotherHostLeavesTheFirst) {
    VirusHost& first = *Body("First", "Injurable", true).GetComponent<VirusHost>();
    VirusHost& second = *Body("Second", "Injurable", true).GetComponent<VirusHost>();
    first.Infect(virus);
    // There is no FreeHost in between: the second infection itself has to take the virus off the
    // first host, and the log shows that this happens before the new host is announced.
    second.Infect(virus);
    EXPECT_FALSE(first.IsInfected());
    EXPECT_EQ(virus->CurrentHost(), &second);
    EXPECT_EQ(heard, (std::vector<std::string>{"host First", "unhost First", "host Second"}));
}

TEST_F(Infection, ALandedVirusSettlesJustOutsideTheNearestBone) {
    engine::GameObject& body = Make("Body");
    body.transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& motion = body.AddComponent<MicrobeMotion>();
    // Three bones at distance 2 to the right, above and to the left, so each landing spot below
    // has one clearly nearest bone. The body keeps a scale of 1, so local and world positions
    // differ only by its x of 10.
    for (Vector3 offset :
         {Vector3{2.0f, 0.0f, 0.0f}, Vector3{0.0f, 2.0f, 0.0f}, Vector3{-2.0f, 0.0f, 0.0f}}) {
        engine::GameObject& side = Make("Bone", &body.transform());
        side.transform().SetLocalPosition(offset);
        auto bone = std::make_shared<Bone>();
        // The bone needs both its scene object and its offset from the body: the target checked
        // below is 1.25 times the offset.
        bone->bone2D = &side.AddComponent<Bone2D>();
        bone->boneOffset = offset;
        motion.bones.push_back(bone);
    }
    auto& host = body.AddComponent<VirusHost>();
    auto& mover = body.AddComponent<MoveVirusToBone>();
    // Has to be connected before Infect, because the infection event is what starts the move.
    host.OnInfected.AddListener(&mover, &MoveVirusToBone::MoveVirus);
    // In the body's space this is (0.5, 3). The upper bone at (0, 2) is about 1.12 away and the
    // right one about 3.35, so the upper one is chosen and the virus should end at 1.25 * 2 = 2.5
    // above the centre.
    virus->transform().SetPosition({10.5f, 3.0f, 0.0f});
    host.Infect(virus);
    StepSeconds(0.25f);
    EXPECT_GT(virus->transform().localPosition().y, 2.5f) << "on its way";
    EXPECT_LT(virus->transform().localPosition().y, 3.0f);
    // Brings the total to 0.55 s, just past the half second the move takes, so the end position is
    // exact and not a point on the way.
    StepSeconds(0.3f);
    ExpectNear(virus->transform().localPosition(), {0.0f, 2.5f, 0.0f}, "1.25 x the offset after 0.5 s");
    ExpectNear(virus->transform().position(), {10.0f, 2.5f, 0.0f}, "in the host's space");

    // Now (3, 0.5) in the body's space, nearest to the right bone at (2, 0), which gives the
    // target (2.5, 0).
    virus->transform().SetPosition({13.0f, 0.5f, 0.0f});
    mover.MoveVirus(virus);
    // The second call arrives while the first move is running. It finishes that move at once and
    // starts from its end, where the same bone is still nearest, so the target does not change.
    mover.MoveVirus(virus);
    StepSeconds(0.55f);
    ExpectNear(virus->transform().localPosition(), {2.5f, 0.0f, 0.0f}, "a second move completes the first");
}

class Scoring : public testsupport::HeadlessTest {};

TEST_F(Scoring, ANumberIsAnnouncedAsNumberAndTextAndAnInactiveScoreHolds) {
    auto& score = Make("Score").AddComponent<Score>();
    std::vector<std::string> heard;
    score.OnNumber.AddListener([&](int n) { heard.push_back(std::to_string(n)); });
    // The quotes tell the text event from the number event in the shared log, which also fixes
    // that the number is sent first.
    score.OnNumberText.AddListener([&](std::string text) { heard.push_back("'" + text + "'"); });
    score.Increase(2);
    score.Increase(3);
    // While inactive, Increase changes nothing and raises nothing, so the number stays 2 + 3 = 5.
    // SetNumber is not held back: the -1 is still stored and announced below.
    score.SetActive(false);
    score.Increase(10);
    EXPECT_EQ(score.Number(), 5);
    score.SetNumber(-1);
    EXPECT_EQ(heard, (std::vector<std::string>{"2", "'2'", "5", "'5'", "-1", "'-1'"}));
}

TEST_F(Scoring, ALimitFiresAtItAndAgainAtEveryLaterScore) {
    auto& score = Make("Score").AddComponent<Score>();
    auto& limit = Make("Limit").AddComponent<ScoreLimit>();
    limit.limit = 5;
    score.OnNumber.AddListener(&limit, &ScoreLimit::Check);
    std::vector<int> firedAt;
    // Reads the score inside the callback, so the expectation also relies on the number being
    // updated before OnNumber is raised.
    limit.OnLimitReached.AddListener([&] { firedAt.push_back(score.Number()); });
    // Counts from 1 to 6. Nothing fires below the limit of 5, then both 5 and 6 do, so a listener
    // must cope with being called more than once.
    for (int i = 0; i < 6; ++i) score.Increase(1);
    EXPECT_EQ(firedAt, (std::vector<int>{5, 6}));
}

// Two teams with a score each, a host in each team and the big notification.
class VirusNotices : public testsupport::HeadlessTest {
protected:
    // All references are wired inside one BuildScope that ends with the constructor, so a test
    // starts with everything in place.
    VirusNotices() {
        engine::BuildScope scope;
        // Every phrase has its own text, so the shown string alone tells which notice was chosen.
        testsupport::MakeEnglishPhrases({{"FirstWins", "Blue leads!"},
                                         {"SecondWins", "Red leads!"},
                                         {"Infected", "Infected!"},
                                         {"Lost", "Virus lost!"},
                                         {"PickedUp", "Virus picked up!"}});
        engine::GameObject& object = Make("Notice");
        auto& text = object.AddComponent<engine::Text>();
        auto& localized = object.AddComponent<engine::LocalizedText>();
        notice = &object.AddComponent<Zorv::UI::BigNotification>();
        notice->text = &text;
        notice->localizedText = &localized;
        // Starts the notice hidden: the tests read its visibility from its scale, with 0 meaning
        // hidden.
        object.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        score1 = &Make("Score 1").AddComponent<Score>();
        score2 = &Make("Score 2").AddComponent<Score>();
        team1 = &Make("Team 1").AddComponent<Team>();
        team2 = &Make("Team 2").AddComponent<Team>();
        // Starts without a host. VirusLost shows its notice only while this virus is free.
        attacking = &Make("Attacking").AddComponent<Virus>();
        notices = &Make("Notices").AddComponent<VCNotifications>();
        notices->score1 = score1;
        notices->score2 = score2;
        notices->color1 = blue;
        notices->color2 = red;
        notices->firstWinsPhrase = "FirstWins";
        notices->secondWinsPhrase = "SecondWins";
        notices->infectedPhrase = "Infected";
        notices->virusLostPhrase = "Lost";
        notices->virusPickedUpPhrase = "PickedUp";
        notices->bigNotification = notice;
        notices->team1 = team1;
        notices->team2 = team2;
        notices->attackingVirus = attacking;
        host1 = &Make("Blue").AddComponent<VirusHost>();
        // Ties the host to a team; the pick-up and loss notices take their colour from that tie.
        TeamInstance::AddInstance(host1, team1);
        host2 = &Make("Red").AddComponent<VirusHost>();
        TeamInstance::AddInstance(host2, team2);
    }
    // The text last set, whether or not the notice is still visible; use Scale() for visibility.
    std::string Shown() const { return notice->text->text(); }
    float Scale() const { return notice->transform().localScale().x; }

    // Initialised where they are declared, so both colours are ready before the constructor body
    // hands them to the notices.
    const engine::Color blue{0.2f, 0.4f, 1.0f, 1.0f};
    const engine::Color red{1.0f, 0.2f, 0.2f, 1.0f};
    Zorv::UI::BigNotification* notice = nullptr;
    Score* score1 = nullptr;
    Score* score2 = nullptr;
    Team* team1 = nullptr;
    Team* team2 = nullptr;
    Virus* attacking = nullptr;
    VCNotifications* notices = nullptr;
    VirusHost* host1 = nullptr;
    VirusHost* host2 = nullptr;
};

TEST_F(VirusNotices, TakingTheLeadByOneIsHeldLongerThanAnyOtherPoint) {
    score1->SetNumber(2);
    // Levels the score, so this is a plain point, shown in red because the second team made it.
    score2->SetNumber(2);
    EXPECT_EQ(Shown(), "Infected!") << "2:2 is no lead";
    EXPECT_EQ(notice->text->color(), red);
    // Gives the plain notice time to pass before the timing of the next one is measured.
    StepSeconds(3.0f);
    // From 2:2 to 3:2 is a lead of exactly one, which brings the leading team's phrase and the
    // longer hold.
    score1->SetNumber(3);
    EXPECT_EQ(Shown(), "Blue leads!");
    EXPECT_EQ(notice->text->color(), blue);
    StepSeconds(1.0f);
    EXPECT_NEAR(Scale(), 0.9f, 0.02f) << "a second to show";
    // Now 2.9 s in, just short of the 3 s made up of one second to show and two to hold.
    StepSeconds(1.9f);
    EXPECT_GT(Scale(), 0.95f) << "held two seconds";
    // Now 4.1 s in, past the 4 s that showing, holding and hiding take together.
    StepSeconds(1.2f);
    EXPECT_EQ(Scale(), 0.0f) << "and a second to hide";

    score1->SetNumber(4);
    EXPECT_EQ(Shown(), "Infected!") << "3:2 to 4:2 is a plain point";
    EXPECT_EQ(notice->text->color(), blue);
    // At 4:3 the second team has scored but still trails, so no lead is announced.
    score2->SetNumber(3);
    EXPECT_EQ(Shown(), "Infected!");
    // Jumps from 4:3 to 4:5. What counts is the difference after the change, not the size of the
    // step.
    score2->SetNumber(5);
    EXPECT_EQ(Shown(), "Red leads!");
    EXPECT_EQ(notice->text->color(), red);
}

TEST_F(VirusNotices, PickingUpAndLosingTheVirusShowInTheHostsTeamColour) {
    notices->VirusPickedUp(host1);
    EXPECT_EQ(Shown(), "Virus picked up!");
    EXPECT_EQ(notice->text->color(), blue);
    notices->VirusLost(host2);
    EXPECT_EQ(Shown(), "Virus lost!");
    EXPECT_EQ(notice->text->color(), red);
    // Without a host there is no team to compare with team 1, and everything that is not team 1
    // gets the second colour.
    notices->VirusPickedUp(nullptr);
    EXPECT_EQ(notice->text->color(), red) << "no host, no team 1";

    // Gives the attacking virus a host, so the later VirusLost call is ignored and the pick-up
    // text stays.
    host1->Infect(attacking);
    notices->VirusPickedUp(host2);
    notices->VirusLost(host1);
    EXPECT_EQ(Shown(), "Virus picked up!") << "nothing is lost while the attacking virus is hosted";
}

TEST_F(VirusNotices, ARemovedNoticeStopsListening) {
    // Destroys the component alone; the score and the notice live on, so a listener left on the
    // score would still be called for the next point.
    engine::Destroy(notices);
    Step();
    score1->SetNumber(1);
    EXPECT_EQ(Shown(), "");
}

// Two teams of two microbes, each with a results tracker, and the manager of the match.
class VirusCarrierEnd : public testsupport::HeadlessTest {
protected:
    // Contestants are made in the order A, B, C, D, team 1 first, and the end events list the
    // trackers in that same order. The player's tracker is number 2 counted from zero, which is C.
    VirusCarrierEnd() {
        engine::BuildScope scope;
        team1 = &Make("Team 1").AddComponent<Team>();
        team2 = &Make("Team 2").AddComponent<Team>();
        for (const char* name : {"A", "B"}) Contestant(name, *team1);
        for (const char* name : {"C", "D"}) Contestant(name, *team2);
        manager = &Make("Manager").AddComponent<Zorv::Management::VirusCarrierManager>();
        manager->team1 = team1;
        manager->team2 = team2;
        manager->myTracker = trackers[2];
        manager->OnWin.AddListener([this](const auto& list, int id) { Heard("win", list, id); });
        manager->OnDefeat.AddListener([this](const auto& list, int id) { Heard("defeat", list, id); });
    }
    void Contestant(const std::string& name, Team& team) {
        engine::GameObject& object = Make(name);
        auto& microbe = object.AddComponent<Zorv::Microbes::Microbe>();
        trackers.push_back(&object.AddComponent<VCResultsTracker>());
        team.microbes.emplace_back(&microbe);
    }
    // Turns an end event into one line such as "win 2: A B C D": outcome, the player's index in
    // the list, then the contestants' names.
    void Heard(const std::string& outcome, const std::vector<engine::Ref<VCResultsTracker>>& list, int id) {
        std::string line = outcome + " " + std::to_string(id) + ":";
        for (const auto& tracker : list) line += " " + tracker->gameObject().name;
        heard.push_back(line);
    }

    Team* team1 = nullptr;
    Team* team2 = nullptr;
    std::vector<VCResultsTracker*> trackers;
    Zorv::Management::VirusCarrierManager* manager = nullptr;
    std::vector<std::string> heard;
};

TEST_F(VirusCarrierEnd, TheFirstFinishDecidesAndTheEndComesOnceATenthOfASecondLater) {
    manager->Finish(true);
    manager->Finish(false);
    // Two steps of 0.04 s make 0.08 s, short of the tenth; the third makes 0.12 s and lets the end
    // through. The result is a win because the second Finish call came too late to change it.
    Step(2, 0.04f);
    EXPECT_TRUE(heard.empty()) << "0.08 s in";
    Step(1, 0.04f);
    EXPECT_EQ(heard, (std::vector<std::string>{"win 2: A B C D"}));
    // Once the end has been raised, a further Finish must not start another delay, even with a
    // full second to run.
    manager->Finish(false);
    StepSeconds(1.0f);
    EXPECT_EQ(heard.size(), 1u) << "one match raises one end";
}

TEST_F(VirusCarrierEnd, APlayerMissingFromTheTeamsIsIndexMinusOne) {
    // This tracker belongs to no team, so looking it up in the list of contestants gives -1 and
    // the event is still raised.
    manager->myTracker = &Make("Spectator").AddComponent<VCResultsTracker>();
    // Removes B before the match ends. The list closes up, so C would now be at index 1 and not 2.
    engine::Destroy(&trackers[1]->gameObject());
    Step();
    manager->Finish(false);
    StepSeconds(0.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"defeat -1: A C D"})) << "a gone contestant takes no place";
}

TEST_F(VirusCarrierEnd, AMicrobeBaseTakesItsTeamsColour) {
    GraphicsWorks::ColorSettings::ColorSetting* colour = nullptr;
    Zorv::Mechanics::VirusCarrier::Teams::VCTeam* team = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject& base = Make("Base");
        auto& health = base.AddComponent<Zorv::Mechanics::Injurable>();
        auto& microbe = base.AddComponent<Zorv::Microbes::Microbe>();
        colour = &base.AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
        microbe.colorSetting = colour;
        team = &Make("Blue Team").AddComponent<Zorv::Mechanics::VirusCarrier::Teams::VCTeam>();
        team->color = engine::Color{0.2f, 0.4f, 1.0f, 1.0f};
        team->myBase = &health;
    }
    // Read only after the braces have closed the BuildScope, when the team has both its colour and
    // its base. Nothing here sets the colour by hand: it has to travel from the team through the
    // base's microbe to its colour setting.
    EXPECT_EQ(colour->GetColor(), team->color);
}

}  // namespace
