/*
 * Builds and registers the match in which two teams fight over a virus and carry it to the other
 * side's base. BuildPlayVC creates the teams, bases, viruses and scores, collects pointers to them
 * in a VirusMatch, and then adds the player and the computer's microbes, which are wired to those
 * same objects. From there on events carry the match: an infected base raises the opposing team's
 * score, a score at its limit makes the manager finish, and the manager's win or defeat event sets
 * off the reward, the log line, the statistics and the results panel. The order of building
 * matters, since later steps use pointers set by earlier ones.
 */
#include "content/play_vc_scene.h"
#include "content/analytics_setup.h"

#include <array>
#include <string>
#include <vector>

#include "content/challenge_trackers.h"
#include "content/enemy_ai.h"
#include "content/localization_setup.h"
#include "content/match_hud.h"
#include "content/match_parts.h"
#include "content/microbe_body.h"
#include "content/physics_layers.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/results_panels.h"
#include "content/scene_flow.h"
#include "content/text_hint_template.h"
#include "customisation/skin_collection.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/camera_controller.h"
#include "microbe/following_target.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/player_controller.h"
#include "microbe/team.h"
#include "progression/coin_manager.h"
#include "progression/game_modes_statistic.h"
#include "progression/level_manager.h"
#include "progression/vc_results_tracker.h"
#include "progression/vc_rewarding.h"
#include "world/big_notification.h"
#include "world/move_virus_to_bone.h"
#include "world/respawner.h"
#include "world/scene_controller.h"
#include "world/score.h"
#include "world/status_bar.h"
#include "world/vc_notifications.h"
#include "world/vc_team.h"
#include "world/virus.h"
#include "world/virus_carrier_ai_controller.h"
#include "world/virus_carrier_manager.h"
#include "world/virus_host.h"

namespace content {

namespace {

using Zorv::Management::VirusCarrierManager;
using Zorv::Mechanics::Scores::Score;
using Zorv::Mechanics::Scores::ScoreLimit;
using Zorv::Mechanics::VirusCarrier::MoveVirusToBone;
using Zorv::Mechanics::VirusCarrier::VCNotifications;
using Zorv::Mechanics::VirusCarrier::Virus;
using Zorv::Mechanics::VirusCarrier::VirusHost;
using Zorv::Mechanics::VirusCarrier::Teams::VCTeam;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::VirusCarrierAIController;
using Zorv::Player::Progress::Results::VCResultsTracker;

constexpr const char* kBaseTag = "Base";
// The three canvases are stacked by these numbers: notices appear over the scores, and the results
// over both.
constexpr int kHudCanvasOrder = 5;
constexpr int kNoticeCanvasOrder = 6;
constexpr int kResultsCanvasOrder = 7;
constexpr int kVirusOrder = 5;  // over the bodies
constexpr engine::Vector2 kScoreSize{120.0f, 60.0f};
constexpr engine::Vector2 kNoticeSize{900.0f, 120.0f};
constexpr int kNoticeFontSize = 56;

// What the match's wiring joins: the two sides, the viruses and the team scores.
struct VirusMatch {
    // All three arrays are indexed by team: 0 is the player's side and 1 the opposing one. The
    // pointers own nothing; they start as null and BuildPlayVC sets them before any microbe is
    // wired to them.
    std::array<VCTeam*, 2> teams{};
    std::array<VirusHost*, 2> bases{};
    std::array<Score*, 2> scores{};
    // This virus settles on microbes and carries the attacking one as its child. The attacking one
    // targets bases.
    Virus* transporting = nullptr;
    Virus* attacking = nullptr;
};

float SideOf(size_t team) {
    // Team 0 has the left half of the arena, at negative x, and team 1 the right half.
    return team == 0 ? -1.0f : 1.0f;
}

// Where the team's index-th microbe starts: a line across the arena before its base.
engine::Vector2 StartOf(const VirusCarrierSpec& match, size_t team, int index) {
    // The line runs spawnGap in front of the base's edge, on the side facing the centre. With a
    // base distance of 20, a base radius of 3 and a gap of 2, team 0 starts at x = -15 and team 1
    // at x = 15.
    const float x = SideOf(team) * (match.baseDistance - match.baseRadius - match.spawnGap);
    // Subtracting half of the last index centres the line on y = 0. A team of three stands at -1,
    // 0 and 1 times the spacing, a team of four at -1.5, -0.5, 0.5 and 1.5; dividing as a float
    // keeps those halves.
    const float across =
        match.spawnSpacing * (static_cast<float>(index) - static_cast<float>(match.teamSize - 1) / 2.0f);
    return {x, across};
}

// A base: a body that stays put, takes no damage and can be infected by the attacking virus.
VirusHost& BuildBase(const VirusCarrierSpec& match, size_t team) {
    // Fields not set here, such as the mass and hp, keep the defaults of BodySpec.
    BodySpec body;
    body.name = match.teams[team].name + " Base";
    body.position = {SideOf(team) * match.baseDistance, 0.0f};
    body.radius = match.baseRadius;
    body.sideBones = match.baseSideBones;
    engine::GameObject& root = engine::GameObject::Create(body.name);
    Microbe& base = BuildMicrobeBody(root, body);
    // This tag is what makes the body a goal: the attacking virus is built with it as its sole
    // target, while the carrying virus looks for another tag.
    root.tag = kBaseTag;
    // A kinematic body is not moved by forces or collisions, so microbes cannot push the base out
    // of its place.
    if (auto* rigidbody = root.GetComponent<engine::Rigidbody2D>())
        rigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (auto* health = base.mainInjuring.Get()) health->SetEnabled(false);
    return root.AddComponent<VirusHost>();
}

Virus& BuildVirus(const std::string& name, engine::Transform* parent, float radius, engine::Color color,
                  std::vector<std::string> tags) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    PutOnLayer(object, kTriggerLayer);
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("circle");
    // The sprite takes a full width and the collider a radius, so doubling the radius here makes
    // the picture match the area that triggers.
    picture.SetSize({2.0f * radius, 2.0f * radius});
    picture.SetColor(color);
    picture.SetSortingOrder(kVirusOrder);
    auto& trigger = object.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(radius);
    // As a trigger the virus reports what it overlaps without pushing it or being stopped by it.
    trigger.SetIsTrigger(true);
    auto& virus = object.AddComponent<Virus>();
    virus.targetTags = std::move(tags);
    return virus;
}

// The virus waits in the centre with the attacking virus inside it. Once the attacking virus
// lands on a base, both go back to the centre a moment later.
void BuildViruses(const VirusCarrierSpec& match, VirusMatch& vc) {
    // The carrying virus is made first because it is the parent of the attacking one, which has
    // half its radius and therefore shows as a smaller disc within it. Neither is given a
    // position, so both begin at the centre.
    Virus& transporting = BuildVirus("Virus", nullptr, match.virusRadius, match.virusColor, {"Injurable"});
    Virus& attacking = BuildVirus("Attacking Virus", &transporting.transform(), 0.5f * match.virusRadius,
                                  match.attackingColor, {kBaseTag});
    vc.transporting = &transporting;
    vc.attacking = &attacking;
    auto& back = transporting.gameObject().AddComponent<Zorv::Mechanics::Spawn::Respawner>();
    // The place to return to is taken from where the virus is at the start, so it must not be
    // moved before then.
    back.snapshotOnStart = true;
    // The respawner sits on the outer virus, while the event comes from the inner one: a goal
    // brings back the whole pair after goalResetDelay.
    attacking.OnHost.AddListener([back = engine::Ref(&back), delay = match.goalResetDelay](VirusHost*) {
        if (back) back->Respawn(delay);
    });
    // The bases are copied out of vc when the listener is made, not when it runs, so both must
    // have been built before this function is called.
    back.OnRespawn.AddListener(
        [carried = engine::Ref(&transporting), inner = engine::Ref(&attacking),
         bases = std::array<engine::Ref<VirusHost>, 2>{vc.bases[0], vc.bases[1]}](engine::GameObject*) {
            if (!carried || !inner) return;
            // A tween still running on the virus would go on moving it after the respawn, so it is
            // ended before anything else.
            engine::Tweens::Kill(carried->transform());
            // The carrying virus leaves its host and both bases are cleared before the inner virus
            // is moved, so the lines below have the last word on its parent and place.
            carried->FreeHost();
            for (const auto& base : bases) {
                if (base) base->UnInfectAll();
            }
            // With false the inner virus does not keep its world position when it changes parent.
            // The zero local position then puts it exactly in the middle of the outer one.
            inner->transform().SetParent(&carried->transform(), false);
            inner->transform().SetLocalPosition({});
        });
}

// A microbe of the match: a host the virus settles on, its results with their kill and goal
// counters, the virus dropped when it dies or leaves, and its return to its start.
VCResultsTracker& MakeContestant(Microbe& microbe, const VirusCarrierSpec& match, VirusMatch& vc,
                                 size_t team) {
    engine::GameObject& root = microbe.gameObject();
    // Needs vc to hold both viruses and the microbe's team already. The host added here is also
    // looked up later by BuildThinkingMember, which therefore calls this function before it
    // connects the mind.
    auto& host = root.AddComponent<VirusHost>();
    auto& mover = root.AddComponent<MoveVirusToBone>();
    host.OnInfected.AddListener(&mover, &MoveVirusToBone::MoveVirus);
    // Both counters are components of one type on the same object, so a lookup by type cannot tell
    // them apart. The tracker's two pointers say which is which.
    auto& kills = root.AddComponent<Score>();
    auto& goals = root.AddComponent<Score>();
    auto& tracker = root.AddComponent<VCResultsTracker>();
    tracker.targetMicrobe = &microbe;
    tracker.transporting = vc.transporting;
    tracker.attacking = vc.attacking;
    tracker.scoreKills = &kills;
    tracker.scoreGoals = &goals;
    tracker.OnSingleKill.AddListener([score = engine::Ref(&kills)] {
        if (score) score->Increase(1);
    });
    tracker.OnSingleGoal.AddListener([score = engine::Ref(&goals)] {
        if (score) score->Increase(1);
    });
    // One Ref serves both listeners below. They may both run for the same microbe, so UnInfectAll
    // can be called when it no longer carries anything.
    engine::Ref<VirusHost> carrier = &host;
    // The virus is released at once and the return is merely scheduled. In the other order of
    // concerns, a dead carrier would keep the virus from play for the whole respawnDelay.
    microbe.OnDeathEvent.AddListener([carrier, delay = match.respawnDelay](Microbe* dead) {
        if (carrier) carrier->UnInfectAll();
        dead->ReviveAtStart(delay);
    });
    microbe.OnDisableEvent.AddListener([carrier](Microbe*) {
        if (carrier) carrier->UnInfectAll();
    });
    // The team has woken already: the member's instance, and its dealers and colour once its
    // skin is on (after any team it had before, so this one holds).
    using Zorv::Mechanics::Teams::Team;
    // Spelling out the pointer's type selects the form of InitMicrobe that takes a microbe and a
    // skin, the arguments the skin event passes on.
    constexpr void (Team::*kInit)(Microbe*, Zorv::Microbes::Skins::Skin*) = &Team::InitMicrobe;
    vc.teams[team]->microbes.emplace_back(&microbe);
    Zorv::Mechanics::Teams::TeamInstance::AddInstance(&microbe, vc.teams[team]);
    // The cast to the base class matches kInit, which is a member pointer of Team and not of
    // VCTeam.
    microbe.OnSkinInitialized.AddListener(static_cast<Team*>(vc.teams[team]), kInit);
    return tracker;
}

// A computer-controlled member: a body of the enemies' kind dressed from their skins, its
// mind after the team's virus, and the point it lets the virus go from.
void BuildThinkingMember(const PlaySpec& spec, const VirusCarrierSpec& match, VirusMatch& vc, size_t team,
                         int index) {
    // A copy of the shared enemy body, of which just the name and the start are replaced. The
    // number in the name is the index plus one, so index 1 of a team gets the name ending in 2.
    BodySpec body = spec.enemy;
    body.name = match.teams[team].name + " " + std::to_string(index + 1);
    body.position = StartOf(match, team, index);
    Microbe& microbe = BuildMicrobeBody(engine::GameObject::Create(body.name), body);
    // Both assets are looked up by path in the registry, so they have to be registered before the
    // scene is built.
    microbe.levelManager = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    microbe.skinCollection = engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(kEnemySkinsPath);
    AttachNameLabel(microbe);
    MakeContestant(microbe, match, vc, team);
    // The cast relies on AddEnemyAI returning the controller its factory makes. If another type is
    // added in the lambda, the cast has to change with it.
    auto& mind = static_cast<VirusCarrierAIController&>(AddEnemyAI(
        microbe, spec.enemyAI, [](engine::GameObject& object) -> Zorv::Microbes::Control::AI::AIController& {
            return object.AddComponent<VirusCarrierAIController>();
        }));
    // As a child of the microbe the point travels with it. It is permanent and serves movement,
    // and the mind keeps a pointer to it so that it can be placed again when the virus arrives.
    auto& point = engine::GameObject::Create("Virus Point", &microbe.transform())
                      .AddComponent<Zorv::Microbes::Items::ItemPoint>();
    point.type = Zorv::Microbes::Items::ItemPointType::Point;
    point.purpose = Zorv::Microbes::Items::ItemPointPurpose::Move;
    point.mode = Zorv::Microbes::Items::ItemPointMode::Permanent;
    point.radius = match.virusPointRadius;
    mind.virusItemPoint = &point;
    // The host is dereferenced unchecked, which holds because MakeContestant has added it above.
    microbe.GetComponent<VirusHost>()->OnInfected.AddListener(
        &mind, &Zorv::Microbes::Control::AI::VirusCarrierAIController::SetVirusPointPosition);
}

Zorv::UI::BigNotification& BuildNotice() {
    engine::Canvas& canvas = BuildOverlayCanvas("Notices", kNoticeCanvasOrder);
    engine::LocalizedText& line =
        BuildLocalizedText("Notice", canvas.transform(), {0.5f, 0.7f}, kNoticeSize, "", kNoticeFontSize);
    engine::GameObject& object = line.gameObject();
    auto& notice = object.AddComponent<Zorv::UI::BigNotification>();
    notice.text = line.text();
    notice.localizedText = &line;
    // At zero scale the line takes up no space on the screen, so nothing shows until the scale is
    // raised.
    object.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    return notice;
}

// Both teams' scores at the top, each in its colour.
void BuildScoreboard(const VirusCarrierSpec& match, const VirusMatch& vc) {
    engine::Canvas& canvas = BuildOverlayCanvas("Virus Carrier HUD", kHudCanvasOrder);
    for (size_t team = 0; team < 2; ++team) {
        // The anchors 0.44 and 0.56 lie equally far from the middle, with team 0 on the left as in
        // the arena. The "0" stands until the score first reports a number.
        engine::Text& shown = BuildText(match.teams[team].name + " Score", canvas.transform(),
                                        {team == 0 ? 0.44f : 0.56f, 0.94f}, kScoreSize, "0",
                                        static_cast<int>(match.scoreFontSize));
        shown.SetAlignment(engine::TextAnchor::MiddleCenter);
        shown.SetColor(match.teams[team].color);
        vc.scores[team]->OnNumberText.AddListener([text = engine::Ref(&shown)](std::string number) {
            if (text) text->SetText(std::move(number));
        });
    }
}

void BuildPlayVC(const PlayContent& content, const VirusCarrierSpec& match) {
    UI::MainMenu::SceneController& flow = BuildSceneController();
    BuildLocalization();
    // The changes for this match go into a copy, so the registered content stays as it was for the
    // next opening. The reference arena points into that copy, which is how BuildPlayer receives
    // the new radius and start as well.
    PlayContent field = content;
    PlaySpec& arena = field.play;
    arena.arenaRadius = match.arenaRadius;
    // The player takes index 0 of team 0; the loop that adds the computer's microbes leaves that
    // place out.
    arena.player.position = StartOf(match, 0, 0);
    Mechanics::CameraController* zoom = nullptr;
    FollowingTarget* follow = nullptr;
    engine::Camera& camera = BuildMatchCamera(arena, zoom, follow);
    if (const engine::Template* hint = engine::Resources::LoadTemplate(kTextHintPath))
        engine::Instantiate(*hint);
    BuildArena(arena);

    VirusMatch vc;
    auto& scores = engine::GameObject::Create("Team Scores");
    {
        engine::BuildScope scope;  // the teams wake once their members and bases are in
        for (size_t team = 0; team < 2; ++team) {
            vc.teams[team] = &engine::GameObject::Create(match.teams[team].name).AddComponent<VCTeam>();
            vc.teams[team]->color = match.teams[team].color;
            vc.bases[team] = &BuildBase(match, team);
            vc.scores[team] = &scores.AddComponent<Score>();
        }
        // Comes after the loop above because the respawn listener made inside copies both bases.
        BuildViruses(match, vc);
        // A second loop is needed because each side also refers to the other's base, 1 - team, and
        // to the virus, none of which were complete during the first.
        for (size_t team = 0; team < 2; ++team) {
            VCTeam& side = *vc.teams[team];
            side.myBase = vc.bases[team]->GetComponent<Zorv::Mechanics::Injurable>();
            side.enemyBase = vc.bases[1 - team]->GetComponent<Zorv::Mechanics::Injurable>();
            side.virus = vc.transporting;
        }
    }
    // The attacking virus on a base is a point for the other team.
    for (size_t team = 0; team < 2; ++team) {
        // The index is crossed: when base 1 is infected, score 0 goes up, and the reverse. The
        // same landing also starts the return of the viruses, through the attacking virus's own
        // event.
        vc.bases[1 - team]->OnInfected.AddListener([score = engine::Ref(vc.scores[team])](Virus*) {
            if (score) score->Increase(1);
        });
    }

    auto& control = BuildPlayer(field, camera, *zoom, *follow);
    Microbe& player = *control.GetComponent<Microbe>();
    VCResultsTracker& mine = MakeContestant(player, match, vc, 0);
    AttachChallengeTrackers(mine);
    // Here the player's death asks for an ad but does not end the match; the listener added by
    // MakeContestant brings the player back.
    player.OnDeathEvent.AddListener([ctrl = engine::Ref(&control)](Microbe*) {
        if (ctrl) ctrl->ShowInterstitialAd();
    });
    for (size_t team = 0; team < 2; ++team) {
        // Team 0 starts at 1 because the player fills its first place. With a team size of 3 this
        // makes two companions and three opponents.
        for (int index = team == 0 ? 1 : 0; index < match.teamSize; ++index)
            BuildThinkingMember(arena, match, vc, team, index);
    }

    auto& manager = engine::GameObject::Create("Virus Carrier Manager").AddComponent<VirusCarrierManager>();
    manager.myTracker = &mine;
    manager.team1 = vc.teams[0];
    manager.team2 = vc.teams[1];
    for (size_t team = 0; team < 2; ++team) {
        // Each score gets its own limit component on the same object, and the listener below ties
        // the pair together. A new number is checked, and at the limit the manager finishes, with
        // a win for the player if the score is team 0's.
        auto& limit = scores.AddComponent<ScoreLimit>();
        limit.limit = match.scoreLimit;
        vc.scores[team]->OnNumber.AddListener(&limit, &ScoreLimit::Check);
        limit.OnLimitReached.AddListener([end = engine::Ref(&manager), win = team == 0] {
            if (end) end->Finish(win);
        });
    }

    {
        // As with the teams, the scope holds back waking until the fields below and the listeners
        // are in place.
        engine::BuildScope scope;
        auto& notices = engine::GameObject::Create("Virus Notices").AddComponent<VCNotifications>();
        notices.score1 = vc.scores[0];
        notices.score2 = vc.scores[1];
        notices.color1 = match.teams[0].color;
        notices.color2 = match.teams[1].color;
        notices.firstWinsPhrase = match.teams[0].leadPhrase;
        notices.secondWinsPhrase = match.teams[1].leadPhrase;
        notices.infectedPhrase = match.infectedPhrase;
        notices.virusLostPhrase = match.virusLostPhrase;
        notices.virusPickedUpPhrase = match.virusPickedUpPhrase;
        notices.bigNotification = &BuildNotice();
        notices.team1 = vc.teams[0];
        notices.team2 = vc.teams[1];
        notices.attackingVirus = vc.attacking;
        vc.transporting->OnHost.AddListener(&notices, &VCNotifications::VirusPickedUp);
        vc.transporting->OnUnHost.AddListener(&notices, &VCNotifications::VirusLost);
    }
    BuildScoreboard(match, vc);

    auto& rewarding = manager.gameObject().AddComponent<Zorv::Player::Progress::Results::VCRewarding>();
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    rewarding.levelManager = levels;
    rewarding.plasmaManager = engine::Resources::Load<Economy::Coins::CoinManager>(kPlasmaPath);
    rewarding.delay = match.rewardDelay;
    // The bar is searched for among the objects that already exist, so this has to come after
    // whatever creates it.
    rewarding.statusBar = engine::FindObjectOfType<Zorv::UI::StatusBar>();
    manager.OnWin.AddListener(&rewarding, &Zorv::Player::Progress::Results::VCRewarding::RewardWin);
    manager.OnDefeat.AddListener(&rewarding, &Zorv::Player::Progress::Results::VCRewarding::RewardLose);
    // The end: no more points, and the line gives the outcome and the score.
    std::array<engine::Ref<Score>, 2> final{vc.scores[0], vc.scores[1]};
    auto end = [final](bool won) {
        for (const auto& score : final) {
            // Both scores are switched off before the log reads them, so the line gives the
            // numbers the match ended with. A score that no longer exists is logged as 0.
            if (score) score->SetActive(false);
        }
        engine::Log::InfoFormat(kVirusCarrierOverFormat, won ? "win" : "defeat",
                                final[0] ? final[0]->Number() : 0, final[1] ? final[1]->Number() : 0);
    };
    // Both events pass two arguments that are of no use here. The lambda end is captured by value,
    // since the local one is gone when they fire.
    manager.OnWin.AddListener([end](const auto&, int) { end(true); });
    manager.OnDefeat.AddListener([end](const auto&, int) { end(false); });
    engine::Ref<Management::Analitycs::GameModesStatistic> report =
        &BuildGameModesStatistic(GameMode::VirusCarrier);
    manager.OnWin.AddListener([report](const auto&, int) {
        if (report) report->VCFinished(true);
    });
    manager.OnDefeat.AddListener([report](const auto&, int) {
        if (report) report->VCFinished(false);
    });
    // The panel listens to the same two events as the reward and is given the rewarding component
    // and the scene controller, so it is built after all of these.
    BuildVirusCarrierResultsPanel(BuildOverlayCanvas("Results", kResultsCanvasOrder).transform(),
                                  manager.OnWin, manager.OnDefeat, rewarding, flow);
}

}  // namespace

std::vector<std::string> RegisterPlayVC(const PlayContent& content) {
    std::vector<std::string> errors;
    const VirusCarrierSpec match = LoadVirusCarrier(errors);
    // The checks run on whatever was loaded, and the scene is registered even if there are
    // problems; the caller decides what to do with the list.
    for (const std::string& problem : CheckVirusCarrier(match)) errors.push_back(problem);
    RegisterPlayVC(content, match);
    return errors;
}

void RegisterPlayVC(const PlayContent& content, const VirusCarrierSpec& match) {
    // The scene keeps copies of both arguments, so neither has to outlive this call.
    engine::SceneManager::Register(UI::MainMenu::SceneController::kPlayVCIndex, "PlayVC",
                                   [content, match](engine::Scene&) {
                                       // The building code indexes the teams as 0 and 1
                                       // throughout. With any other number of teams nothing is
                                       // built and the scene opens empty.
                                       if (match.teams.size() == 2) BuildPlayVC(content, match);
                                   });
}

}  // namespace content
